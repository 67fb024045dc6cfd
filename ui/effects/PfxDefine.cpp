/*
 * Holds the fixed table that pairs effect types with their prefab paths, and looks a path up by
 * type. PfxMgr::Init walks the table in order to register the effects, so a new effect needs a row
 * here to be registered there.
 */
#include "ui/effects/PfxDefine.h"

namespace game {

const std::vector<std::pair<PfxType, std::string>>& PfxDefine::PfxAssets() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::pair<PfxType, std::string>> assets = {
        {PfxType::TokenCollect, "Local/Pfx/Butterfly/Prefab/TokenCollectPfx.prefab"},
        {PfxType::CoinCollect2, "Local/Pfx/Coin/Prefab/CoinCollect2Pfx.prefab"},
        {PfxType::CoinCollect, "Local/Pfx/Coin/Prefab/CoinCollectPfx.prefab"},
        {PfxType::BoxItemCollect, "Local/Pfx/Common/Prefab/BoxItemCollectPfx.prefab"},
        {PfxType::CommonReward, "Local/Pfx/Common/Prefab/CommonRewardPfx.prefab"},
        {PfxType::CrumbsFade, "Local/Pfx/Journey/Prefab/CrumbsFadePfx.prefab"},
        {PfxType::CrumbsFlyDown, "Local/Pfx/Journey/Prefab/CrumbsFlyDownPfx.prefab"},
        {PfxType::CrumbsFlyUp, "Local/Pfx/Journey/Prefab/CrumbsFlyUpPfx.prefab"},
        {PfxType::AnswerArriveLong, "Local/Pfx/Play/Prefab/AnswerArriveLongPfx.prefab"},
        {PfxType::AnswerArriveShort, "Local/Pfx/Play/Prefab/AnswerArriveShortPfx.prefab"},
        {PfxType::LineViewAnim, "Local/Pfx/Play/Prefab/LineViewAnimPfx.prefab"},
        {PfxType::SelectAnswerFly, "Local/Pfx/Play/Prefab/SelectAnswerFlyPfx.prefab"},
        {PfxType::FireworkArrive, "Local/Pfx/Props/Prefab/FireworkArrivePfx.prefab"},
        {PfxType::FireworkExplosion, "Local/Pfx/Props/Prefab/FireworkExplosionPfx.prefab"},
        {PfxType::Firework, "Local/Pfx/Props/Prefab/FireworkPfx.prefab"},
        {PfxType::HintEffect, "Local/Pfx/Props/Prefab/HintEffectPfx.prefab"},
        {PfxType::HintFly, "Local/Pfx/Props/Prefab/HintFlyPfx.prefab"},
        {PfxType::PropFly, "Local/Pfx/Props/Prefab/PropFlyPfx.prefab"},
        {PfxType::Toast, "Local/Pfx/Toast/Prefab/ToastPfx.prefab"},
    };
    return assets;
}

const std::string& PfxDefine::PathOf(PfxType type) {
    // Static because the method returns a reference; a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    // Binds to the rows by reference, since the returned path must refer to the table and not to a
    // copy. The scan stops at the first match, so a repeated type would give its earlier row.
    for (const auto& [t, path] : PfxAssets())
        if (t == type) return path;
    return none;
}

}  // namespace game
