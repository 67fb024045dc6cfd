/*
 * Reads and changes coins and prop counts directly in the save, holding no copy. A prop can be
 * spent in two ways: BasicPropsCostCoin takes coins and leaves the stock alone, UseBasicPropCount
 * takes stock and leaves the coins alone. Neither refuses a request, so a purchase has to be
 * checked with BasicPropsCanUse first. Spending hints and fireworks is reported to analytics here;
 * the add and update methods report nothing.
 */
#include "core/data/PropsDataMgr.h"

#include "core/D.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"

namespace game {

using Platform::Analyze::CoinsChange;

namespace {
PropsData& Data() {
    return *Store().Props;
}
}  // namespace

int PropsDataMgr::CoinNum() const {
    return Data().CoinNum;
}
int PropsDataMgr::ShuffleCount() const {
    return Data().ShuffleCount;
}
int PropsDataMgr::HintCount() const {
    return Data().HintCount;
}
int PropsDataMgr::FireworkCount() const {
    return Data().FireworkCount;
}

// The limits mix > and >=: shuffle opens at level 2, hint at level 5 and firework at level 20
// itself. Other types stay locked.
bool PropsDataMgr::IsUnlockBasicProp(PropsType propsType, int level) const {
    switch (propsType) {
        case PropsType::Shuffle:
            return level > 1;
        case PropsType::Hint:
            return level > 4;
        case PropsType::Firework:
            return level >= 20;
        default:
            return false;
    }
}

// None is a valid question with the answer 0; an unknown type also gets 0 but is logged.
int PropsDataMgr::GetBasicPropCount(PropsType propsType) const {
    switch (propsType) {
        case PropsType::Shuffle:
            return Data().ShuffleCount;
        case PropsType::Hint:
            return Data().HintCount;
        case PropsType::Firework:
            return Data().FireworkCount;
        case PropsType::None:
            return 0;
        default:
            D::Error("[PropsDataMgr] GetPropCount error");
            return 0;
    }
}

// A price of 0 covers both the free shuffle and types that cannot be bought, so it does not tell
// whether a prop is usable; BasicPropsCanUse does.
int PropsDataMgr::GetBasicPropsCoinCost(PropsType propsType) const {
    switch (propsType) {
        case PropsType::Hint:
            return HintCoinCost;
        case PropsType::Firework:
            return FireworkCoinCost;
        default:
            return 0;
    }
}

// Looks at coins only, not at the stock. The exact price is enough: 200 coins allow a hint, 199 do
// not.
bool PropsDataMgr::BasicPropsCanUse(PropsType propsType) const {
    switch (propsType) {
        case PropsType::Shuffle:
            return true;  // free: usable whatever the balance, a negative one included
        case PropsType::Hint:
            return Data().CoinNum >= HintCoinCost;
        case PropsType::Firework:
            return Data().CoinNum >= FireworkCoinCost;
        default:
            return false;
    }
}

// With 700 coins, a firework leaves 200 and the method returns 500. Shuffle and other types cost 0
// and send no event.
int PropsDataMgr::BasicPropsCostCoin(PropsType propsType) {
    int cost = 0;
    if (propsType == PropsType::Firework) {
        cost = FireworkCoinCost;
        Data().CoinNum -= cost;
        // Bought and used at once: one event for the purchase, one for the use.
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(-cost, 0, 1), CoinsChange::SourceEnum::SourceFirework,
                                   -cost, 0, 1, 0);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(0, 0, -1), CoinsChange::SourceEnum::SourceFirework, 0, 0,
                                   -1, 0);
    } else if (propsType == PropsType::Hint) {
        cost = HintCoinCost;
        Data().CoinNum -= cost;
        // The amounts run coins, hints, fireworks. The purchase adds one hint and the use takes it
        // away, so the two events cancel out in stock, which is not touched here.
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(-cost, 1, 0), CoinsChange::SourceEnum::SourceHint, -cost,
                                   1, 0, 0);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(0, -1, 0), CoinsChange::SourceEnum::SourceHint, 0, -1, 0,
                                   0);
    }
    // Runs for every type, the free shuffle included, so a balance already negative is raised to 0
    // as well. With 150 coins a hint gives -50, which becomes 0, while the returned price stays
    // 200.
    if (Data().CoinNum < 0) {
        Data().CoinNum = 0;
        D::Error("[CurrencyDataMgr] PropsCostCoin error propstype {0}", static_cast<int>(propsType));
    }
    return cost;
}

// The subtraction has no floor, so the caller must make sure the stock covers the count. Shuffle
// is taken without an analytics event.
void PropsDataMgr::UseBasicPropCount(PropsType propsType, int count) {
    switch (propsType) {
        case PropsType::None:
            break;
        case PropsType::Shuffle:
            Data().ShuffleCount -= count;
            break;
        case PropsType::Hint:
            Data().HintCount -= count;
            AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(0, -1, 0), CoinsChange::SourceEnum::SourceHint, 0,
                                       -1, 0, 0);
            break;
        case PropsType::Firework:
            Data().FireworkCount -= count;
            AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(0, 0, -1), CoinsChange::SourceEnum::SourceFirework,
                                       0, 0, -1, 0);
            break;
        default:
            D::Error("[PropsDataMgr] UseProp error");
            break;
    }
}

// Changes the stock only; coins stay as they are. None is ignored quietly, an unknown type is
// logged.
void PropsDataMgr::AddBasicPropCount(PropsType propsType, int count) {
    switch (propsType) {
        case PropsType::Shuffle:
            Data().ShuffleCount += count;
            break;
        case PropsType::Hint:
            Data().HintCount += count;
            break;
        case PropsType::Firework:
            Data().FireworkCount += count;
            break;
        case PropsType::None:
            break;
        default:
            D::Error("[PropsDataMgr] AddBasicPropCount error");
            break;
    }
}

void PropsDataMgr::AddCoinNum(int coinNum) {
    Data().CoinNum += coinNum;
}

// Replaces the balance outright, where AddCoinNum shifts it.
void PropsDataMgr::UpdateCoinNum(int coinNum) {
    Data().CoinNum = coinNum;
}

}  // namespace game
