/*
 * Spends props on a running level and adds props and coins to the save. TryBasicUseProp checks
 * that a use is possible, lets the level mark its words, then hands payment, analytics and the
 * view message to DoUseBasicProp before it asks PlayHandler whether the game has ended. The add
 * methods change the save through Data() and dispatch a view message only on request. The two
 * PropsToString overloads turn stock or amounts into short comma-separated text.
 */
#include "meta/props/PropsHandler.h"

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "meta/PlayHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/model/PlayDataMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

using Platform::Analyze::PropUse;

// The fallback is a function-local static, so the returned reference stays valid after the call
// and callers need no null check.
PropsDataMgr& PropsHandler::Data() {
    // The manager is a view over the save; without the holder a local view serves as well.
    static ::game::PropsDataMgr standalone;
    return DataMgr::Inst && DataMgr::Inst->PropsDataMgr ? *DataMgr::Inst->PropsDataMgr : standalone;
}

UsePropsResultArg PropsHandler::TryBasicUseProp(::game::PropsType propsType, PlayDataMgr& play) {
    auto& data = Data();
    UsePropsResultArg result;
    result.PropsType = propsType;
    if (data.GetBasicPropCount(propsType) > 0 || data.BasicPropsCanUse(propsType)) {
        const CommonDataMgr* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
        const float sinceFound = common ? common->TimeSinceLastFindWord : 0.0f;
        // Scaled by 1000 and cut to a whole number before it becomes text: 2.5 gives "2500".
        // Without a CommonDataMgr it is "0".
        const std::string stuckTime = std::to_string(static_cast<int>(sinceFound * 1000));
        play.UpdatePropsRecord(propsType);
        // Read before the word-marking calls below, because both the analytics event and the
        // result report the count as it stood when the prop was used.
        const int remaining = play.CurRemainAnswers();
        if (propsType == ::game::PropsType::Firework) {
            result.ResultWordData = play.UpdateFireworkWord();
        } else if (propsType == ::game::PropsType::Hint) {
            // A Hint sets the optional even when no word came back, so a successful Hint can carry
            // an empty list while a Shuffle carries no list at all.
            std::vector<std::string> words;
            if (auto word = play.UpdateHintBoxData()) words.push_back(*word);
            result.ResultWordData = std::move(words);
        }
        // Payment and reporting come before the end check, so a prop that finishes the level is
        // already accounted for when CheckGameEnd runs.
        DoUseBasicProp(propsType, remaining, stuckTime);
        PlayHandler::CheckGameEnd();
        result.ResultType = UsePropResultType::Success;
        result.CurRemainAnswers = remaining;
        return result;
    }
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::FreeCoins);
    result.ResultType = UsePropResultType::Fail;
    result.CurRemainAnswers = 0;
    return result;
}

// Does not test whether the prop is affordable; TryBasicUseProp does that first. The stock is read
// once at the top, and that one reading decides both the reported remainder and the way of
// payment.
void PropsHandler::DoUseBasicProp(::game::PropsType propsType, int curRemainAnswers, const std::string& stuckTime) {
    auto& data = Data();
    const int stock = data.GetBasicPropCount(propsType);
    // The stock after this use, held at zero: 3 in stock reports 2, while 0 in stock, a use paid
    // with coins, reports 0 and not -1.
    const int left = stock - 1 > 0 ? stock - 1 : 0;
    const GameScr screen =
        DataMgr::Inst && DataMgr::Inst->CommonDataMgr ? DataMgr::Inst->CommonDataMgr->CurrentGameScr : GameScr::Home;
    // Screens other than these two send no analytics event, but the payment and the view message
    // below still happen.
    if (screen == GameScr::Play) {
        AnalyzeMgr::SendPropUse(propsType, PropUse::SourceEnum::SourceMgScr, curRemainAnswers, left, stuckTime);
    } else if (screen == GameScr::JourneyPlay) {
        // The journey level's kind picks the source.
        const bool initials = AnalyzeMgr::IsJourneyInitials();
        AnalyzeMgr::SendPropUse(
            propsType, initials ? PropUse::SourceEnum::SourceJourneyInitials : PropUse::SourceEnum::SourceJourneyCrumbs,
            curRemainAnswers, left, stuckTime);
    }
    if (stock <= 0) {
        const int cost = data.BasicPropsCostCoin(propsType);
        Messager::Dispatch<int>(MessageCmd::AddCoin, -cost);
    } else {
        data.UseBasicPropCount(propsType, 1);
    }
    Messager::Dispatch<::game::PropsType>(MessageCmd::UpdateBasicPropsView, propsType);
}

void PropsHandler::DoAddBasicProp(::game::PropsType propsType, int count, bool isView) {
    Data().AddBasicPropCount(propsType, count);
    if (isView) Messager::Dispatch<::game::PropsType>(MessageCmd::UpdateBasicPropsView, propsType);
}

void PropsHandler::DoAddCoin(int count, bool isView) {
    Data().AddCoinNum(count);
    if (isView) Messager::Dispatch<int>(MessageCmd::AddCoin, count);
}

// Zero amounts are kept here, unlike in the overload that takes amounts. The buffer is static and
// keeps the last call's text, so it has to be cleared first; the caller gets a copy.
std::string PropsHandler::PropsToString(std::initializer_list<::game::PropsType> types) {
    static std::string builder;
    builder.clear();
    const auto& data = Data();
    bool first = true;
    for (auto type : types) {
        if (!first) builder += ',';
        first = false;
        switch (type) {
            case ::game::PropsType::Shuffle:
                builder += std::to_string(data.ShuffleCount()) + "shuffle";
                break;
            case ::game::PropsType::Coin:
                builder += std::to_string(data.CoinNum()) + "coins";
                break;
            case ::game::PropsType::Hint:
                builder += std::to_string(data.HintCount()) + "hints";
                break;
            case ::game::PropsType::Firework:
                builder += std::to_string(data.FireworkCount()) + "fireworks";
                break;
            default:
                break;
        }
    }
    return builder;
}

std::string PropsHandler::PropsToString(int coin, int hint, int firework, int paperPlane) {
    static std::string builder;
    builder.clear();
    // A zero amount returns before the comma is written, so skipped parts leave no stray
    // separator: coin 0, hint 2, firework 1 gives "2hints,1fireworks". The lambda needs no capture
    // because builder is static.
    auto part = [](int amount, const char* word) {
        if (amount == 0) return;
        if (!builder.empty()) builder += ',';
        builder += std::to_string(amount);
        builder += word;
    };
    part(coin, "coins");
    part(hint, "hints");
    part(firework, "fireworks");
    part(paperPlane, "parperplanes");
    return builder;
}

}  // namespace game
