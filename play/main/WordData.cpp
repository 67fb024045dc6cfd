/*
 * Turns a word into a bonus, chrysalis or plain answer by setting its type and its boxes' items
 * together, and pays for a bonus word's coin boxes when it is found.
 */
#include "play/main/WordData.h"

namespace game {

void WordData::InitBonus() {
    WordType = ::game::WordType::Bonus;
    for (size_t i = 1; i < BoxList.size(); ++i)
        if (BoxList[i]) BoxList[i]->UpdateItemType(CollectItemType::Bonus);
    UpdateShowWord();
}

void WordData::InitChrysalis(bool isChrysalis) {
    if (isChrysalis) {
        WordType = ::game::WordType::Chrysalis;
        if (!BoxList.empty() && BoxList.back()) BoxList.back()->UpdateItemType(CollectItemType::Chrysalis);
    } else {
        ResetNone();
    }
    UpdateShowWord();
}

void WordData::ResetNone() {
    WordType = ::game::WordType::Answer;
    for (BaseData* box : BoxList)
        if (box) box->ResetNone();
}

int WordData::BonusCount() const {
    int n = 0;
    for (const BaseData* box : BoxList)
        if (box && box->ItemType == CollectItemType::Bonus) ++n;
    return n;
}

void WordData::DoBeforeFind(bool isRestore) {
    // Relies on IsFind still holding the old state: a word already found, or one being restored,
    // pays nothing. A newly found bonus word of five boxes pays four coins.
    if (isRestore || IsFind || !IsBonus()) return;
    const int coins = BonusCount();
    if (Rewards) Rewards->PayBonusCoins(coins);
}

}  // namespace game
