/*
 * Describes game events as plain structs that can be handled through IAnalyticsBundle alone. Code
 * that reports an event fills the fields, takes the event name from Name() and passes a
 * transaction id to MakeTransaction, which writes the key and value pairs and tells whether all
 * the adds succeeded. Nested AnalyticsEnum types give a field its own set of known texts; they are
 * declared inside the records and defined as inline constants in the second half. A record holds
 * just its own fields and doesn't keep the id.
 */
#pragma once
// The analytics event records: each knows its event name and adds its fields, in order, as parameter
// pairs. Unset string fields are dropped by the package; INT fields are always sent.
// Generated once from the event table and kept by hand since; keep field order and keys exactly.
#include <cstdint>
#include <string>

#include "platform/analytics/AnalyticsBundle.h"

namespace game::Platform::Analyze {

// Having virtual functions, a record isn't an aggregate: its fields can't be given as a braced
// list and are assigned by name after construction. Inserting a field therefore doesn't shift the
// values callers set, but its add still has to be placed by hand in MakeTransaction.
struct ScrShow final : IAnalyticsBundle {
    // A separate type for each field. Source and screen name can hold the same text, such as
    // home_scr, yet one can't be assigned to the other. The inherited constructors are explicit,
    // so run-time text has to be wrapped, as in SourceEnum(text); without the using line neither
    // that nor the definitions further down would compile.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        // Declared only, because the type is still incomplete inside its own body and can't be
        // initialized there. Each constant needs its inline definition in the second half of the
        // file. One that lacks it compiles and then fails to link once it is used.
        static const SourceEnum SourceDcScr;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceJourneyScr;
        static const SourceEnum SourceAppStart;
    };
    struct ScrNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const ScrNameEnum ScrNameDcScr;
        static const ScrNameEnum ScrNameJourneyScr;
        static const ScrNameEnum ScrNameLoadScr;
        static const ScrNameEnum ScrNameHomeScr;
    };
    // A fresh record holds empty text here, not the first constant of the set, so a field nobody
    // assigned can be told from each of the listed values.
    SourceEnum Source;
    ScrNameEnum ScrName;
    // The name isn't one of the pairs added below, so whoever opens the transaction has to take it
    // from here.
    std::string Name() const override { return "scr_show"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        // The &= form calls the add whatever ok holds, so one failure makes the result false but
        // the later fields are still added; && would skip them. A move from home_scr to dc_scr
        // adds source=home_scr, then scr_name=dc_scr.
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "scr_name", ScrName.Value);
        return ok;
    }
};

// The counterpart of ScrShow for another group of screens: none of the scr_name constants here has
// a text that ScrShow also lists. The order differs as well, with scr_name first and source third,
// so the two blocks of adds aren't interchangeable.
struct GameScrShow final : IAnalyticsBundle {
    struct ScrNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const ScrNameEnum ScrNameMgScr;
        static const ScrNameEnum ScrNameDcGameScr;
        static const ScrNameEnum ScrNameJourneyCrumbs;
        static const ScrNameEnum ScrNameJourneyInitials;
    };
    // Where the player came from. The listed sources share no text with this record's screen
    // names: dc_scr is a source, while dc_game_scr is a screen shown.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceDcScr;
        static const SourceEnum SourceJourneyScr;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceHomeScr;
    };
    ScrNameEnum ScrName;
    // Sent as cur_level and separate from LevelId, which goes out as level_id. Both are plain
    // strings, so the compiler won't notice if the two are swapped.
    std::string CurLevel;
    SourceEnum Source;
    std::string LevelId;
    std::string Name() const override { return "game_scr_show"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "scr_name", ScrName.Value);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "level_id", LevelId);
        return ok;
    }
};

// Adds source before dlg_name. EventDlgShow uses the same two keys the other way round, so lines
// copied between the two would change the order.
struct DlgShow final : IAnalyticsBundle {
    // Lists dialogs as well as screens. settings_dlg and level_result_dlg are also in DlgNameEnum,
    // so a dialog can be the one shown in one record and the source in the next.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceDcScr;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceSettingsDlg;
        static const SourceEnum SourceDcGameScr;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceMgScr;
    };
    // The set belongs to this event alone. A dialog whose buttons are reported as well needs its
    // own constant in BtnClick::SourceEnum: quit_dlg is listed here and not there, while
    // dictionary_dlg is there and not here.
    struct DlgNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const DlgNameEnum DlgNameRateDlg;
        static const DlgNameEnum DlgNameNeedCoinsRewardDlg;
        static const DlgNameEnum DlgNameDcResultDlg;
        static const DlgNameEnum DlgNameQuitDlg;
        static const DlgNameEnum DlgNameSettingsDlg;
        static const DlgNameEnum DlgNameDailyRewardDlg;
        static const DlgNameEnum DlgNameAttDlg;
        static const DlgNameEnum DlgNameAttGuideDlg;
        static const DlgNameEnum DlgNameLevelResultDlg;
        static const DlgNameEnum DlgNameUserSurveyDlg;
        static const DlgNameEnum DlgNameDcCollectionDlg;
        static const DlgNameEnum DlgNameVideoDlg;
        static const DlgNameEnum DlgNameAiHelpDlg;
    };
    // Tells a dialog opened by a click from one that came up by itself. Left unset it is empty,
    // which means neither of the two.
    struct TimingEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const TimingEnum TimingClick;
        static const TimingEnum TimingAuto;
    };
    SourceEnum Source;
    DlgNameEnum DlgName;
    TimingEnum Timing;
    std::string Name() const override { return "dlg_show"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "dlg_name", DlgName.Value);
        ok &= AddString(tid, "timing", Timing.Value);
        return ok;
    }
};

// Serves plain buttons and ad buttons alike. For a plain one, such as play_btn on home_scr, the
// four ad fields stay empty and just source and btn_name carry text. MakeTransaction doesn't look
// at this and calls the add for all six.
struct BtnClick final : IAnalyticsBundle {
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceNeedCoinsRewardDlg;
        static const SourceEnum SourceRateDlg;
        static const SourceEnum SourceDictionaryDlg;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceSettingsDlg;
        static const SourceEnum SourcePushSystemScr;
        static const SourceEnum SourcePushGuideGifDlg;
        static const SourceEnum SourceAttGuideDlg;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceUserSurveyDlg;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceJourneyScr;
        static const SourceEnum SourceVideoDlg;
    };
    // Four of these, mg_reward, shop_reward, need_coins_reward and level_result_reward, have the
    // same text as the four PositionEnum constants. The types differ, so a click on such a button
    // needs both the BtnName and the Position constant.
    struct BtnNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const BtnNameEnum BtnNameShopBtn;
        static const BtnNameEnum BtnNameRateStars5;
        static const BtnNameEnum BtnNameMgReward;
        static const BtnNameEnum BtnNameContinueBtn;
        static const BtnNameEnum BtnNameOnBtn;
        static const BtnNameEnum BtnNameRateStars3;
        static const BtnNameEnum BtnNameJourneyBtn;
        static const BtnNameEnum BtnNameRateStars4;
        static const BtnNameEnum BtnNameDictionaryVoiceBtn;
        static const BtnNameEnum BtnNameBackBtn;
        static const BtnNameEnum BtnNameRateStars2;
        static const BtnNameEnum BtnNameHomeBtn;
        static const BtnNameEnum BtnNameSettingsBtn;
        static const BtnNameEnum BtnNameNeedCoinsReward;
        static const BtnNameEnum BtnNameSupportBtn;
        static const BtnNameEnum BtnNameMusicBtn;
        static const BtnNameEnum BtnNameNotiBtn;
        static const BtnNameEnum BtnNameLater;
        static const BtnNameEnum BtnNameNextLevelBtn;
        static const BtnNameEnum BtnNamePlayBtn;
        static const BtnNameEnum BtnNameShopReward;
        static const BtnNameEnum BtnNameRateStars1;
        static const BtnNameEnum BtnNameVibrationBtn;
        static const BtnNameEnum BtnNameSoundBtn;
        static const BtnNameEnum BtnNameLevelResultReward;
        static const BtnNameEnum BtnNameYes;
    };
    // A single value, with the same text as the one in PlacementTypeEnum. They are still two
    // fields under two keys, and setting one leaves the other empty.
    struct PlacementEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PlacementEnum PlacementReward;
    };
    struct PlacementTypeEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PlacementTypeEnum PlacementTypeReward;
    };
    // These four texts also occur among AdShowTiming's positions, spelled alike, so a click and an
    // ad timing can be matched on position. A text changed in one place has to be changed in the
    // other to keep that.
    struct PositionEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PositionEnum PositionShopReward;
        static const PositionEnum PositionNeedCoinsReward;
        static const PositionEnum PositionLevelResultReward;
        static const PositionEnum PositionMgReward;
    };
    SourceEnum Source;
    BtnNameEnum BtnName;
    // Free text under the key ad_show_id, which AdShowTiming uses too. Giving both records the
    // same id is what lets a click be joined to its ad, and nothing here checks that it was done.
    std::string AdShowId;
    PlacementEnum Placement;
    PlacementTypeEnum PlacementType;
    PositionEnum Position;
    std::string Name() const override { return "btn_click"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "btn_name", BtnName.Value);
        // From here the order is ad_show_id, placement, placement_type, position. AdShowTiming
        // adds the same four keys with position before placement_type.
        ok &= AddString(tid, "ad_show_id", AdShowId);
        ok &= AddString(tid, "placement", Placement.Value);
        ok &= AddString(tid, "placement_type", PlacementType.Value);
        ok &= AddString(tid, "position", Position.Value);
        return ok;
    }
};

// Like BtnClick but with the level added and no ad fields. The button comes before the source
// here, the reverse of BtnClick.
struct GameBtnClick final : IAnalyticsBundle {
    struct BtnNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const BtnNameEnum BtnNameDictionaryBtn;
        static const BtnNameEnum BtnNameExtraWordBtn;
        static const BtnNameEnum BtnNameBackBtn;
        static const BtnNameEnum BtnNameBackground;
    };
    // The four screen names of GameScrShow plus level_result_dlg. A new game screen has to be
    // declared in each of these sets separately, since they share no list.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceDcGameScr;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceJourneyInitials;
        static const SourceEnum SourceMgScr;
    };
    BtnNameEnum BtnName;
    SourceEnum Source;
    // Filled by the caller as text even when the level is a number, so "0" and not set remain
    // different.
    std::string CurLevel;
    std::string LevelId;
    std::string Name() const override { return "game_btn_click"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "btn_name", BtnName.Value);
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "level_id", LevelId);
        return ok;
    }
};

// Sums up one finished level. All ten fields are texts, including the counts and the time, so the
// caller formats the numbers and the record neither checks nor converts them.
struct LevelClearRecord final : IAnalyticsBundle {
    // The same four texts as GameScrShow's screen names, so source here can be compared with
    // scr_name there.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceDcGameScr;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceJourneyInitials;
    };
    SourceEnum Source;
    std::string CurLevel;
    // A count held as text: a level with no extra words should carry "0", because an empty string
    // means that nobody filled the field. The same holds for the other counts down to MaxComboNum.
    std::string ExtraWordNum;
    std::string PassTime;
    std::string HintNum;
    std::string RefreshNum;
    std::string FireworkNum;
    std::string WrongNum;
    std::string MaxComboNum;
    std::string LevelId;
    std::string Name() const override { return "level_clear_record"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        // Ten adds in declaration order. Each pairs a key literal with a member by hand, so a
        // wrong member would still compile; compare key and field name when changing the block.
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "extra_word_num", ExtraWordNum);
        ok &= AddString(tid, "pass_time", PassTime);
        ok &= AddString(tid, "hint_num", HintNum);
        ok &= AddString(tid, "refresh_num", RefreshNum);
        ok &= AddString(tid, "firework_num", FireworkNum);
        ok &= AddString(tid, "wrong_num", WrongNum);
        ok &= AddString(tid, "max_combo_num", MaxComboNum);
        ok &= AddString(tid, "level_id", LevelId);
        return ok;
    }
};

// Reports the use of one item. It mixes texts with one integer, so it needs both add helpers, and
// the integer takes third place in the order, between prop_name and cur_level.
struct PropUse final : IAnalyticsBundle {
    // Three of the four sources LevelClearRecord lists; dc_game_scr isn't among them.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceJourneyInitials;
    };
    struct PropNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PropNameEnum PropNameRefresh;
        static const PropNameEnum PropNameFirework;
        static const PropNameEnum PropNameDcGameScr;
        static const PropNameEnum PropNameHint;
    };
    SourceEnum Source;
    PropNameEnum PropName;
    // The initializer matters: without it a record declared as a plain local would hold an
    // indeterminate number. The cost is that a forgotten assignment looks just like a real 0 left,
    // unlike the text fields, where unset is empty.
    int PropLeft = 0;
    std::string CurLevel;
    std::string CurCurrency;
    std::string CurRemainAnswers;
    std::string StuckTime;
    std::string LevelId;
    std::string Name() const override { return "prop_use"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "prop_name", PropName.Value);
        // Passes the number itself, so zero is added like other values. With hint as the item and
        // 2 left, the pairs start source, prop_name=hint, prop_left=2.
        ok &= AddInt(tid, "prop_left", PropLeft);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "cur_currency", CurCurrency);
        ok &= AddString(tid, "cur_remain_answers", CurRemainAnswers);
        ok &= AddString(tid, "stuck_time", StuckTime);
        ok &= AddString(tid, "level_id", LevelId);
        return ok;
    }
};

// Covers gains and spending in one event; the source tells which rule moved the coins, and
// ChangeNum carries the amount as text.
struct CoinsChange final : IAnalyticsBundle {
    // Mixes rewards, events and items. hint and firework are spelled as in PropUse::PropNameEnum,
    // but there they are values of prop_name and here of source, so the key has to be read along
    // with the value.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceKoiEvent;
        static const SourceEnum SourceDailyReward;
        static const SourceEnum SourceBonusWord;
        static const SourceEnum SourceDcGameScr;
        static const SourceEnum SourceFirework;
        static const SourceEnum SourceExtraword;
        static const SourceEnum SourceHint;
        static const SourceEnum SourceChapterReward;
        static const SourceEnum SourceShopReward;
        static const SourceEnum SourceNeedCoinsReward;
        static const SourceEnum SourceHighlighterEvent;
        static const SourceEnum SourceJourneyChest;
    };
    // Text made by the caller, sign included if there is to be one; the record doesn't add or
    // check it.
    std::string ChangeNum;
    SourceEnum Source;
    std::string CurLevel;
    std::string CurCurrency;
    std::string CoinNum;
    // Goes out as hint_num, a key LevelClearRecord has too. The key alone doesn't identify the
    // figure, so the event name has to be read with it; the same is true of firework_num.
    std::string HintNum;
    std::string FireworkNum;
    std::string LevelId;
    std::string Name() const override { return "coins_change"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "change_num", ChangeNum);
        ok &= AddString(tid, "source", Source.Value);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "cur_currency", CurCurrency);
        ok &= AddString(tid, "coin_num", CoinNum);
        ok &= AddString(tid, "hint_num", HintNum);
        ok &= AddString(tid, "firework_num", FireworkNum);
        ok &= AddString(tid, "level_id", LevelId);
        return ok;
    }
};

// Describes an ad opportunity by id, placement, position and type. The id comes first, as the
// value that can tie this record to a BtnClick carrying the same one.
struct AdShowTiming final : IAnalyticsBundle {
    // Two values where BtnClick's type of the same name has one: interstitial exists only here.
    // The two nested types are unrelated, so a constant of one record can't be assigned to the
    // other.
    struct PlacementEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PlacementEnum PlacementReward;
        static const PlacementEnum PlacementInterstitial;
    };
    // level_end is a value of its own and also the tail of dc_level_end, journey_crumbs_level_end
    // and journey_initials_level_end. Compare whole texts: a search for the ending would lump the
    // four together.
    struct PositionEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PositionEnum PositionDcLevelEnd;
        static const PositionEnum PositionJourneyCrumbsLevelEnd;
        static const PositionEnum PositionLevelEnd;
        static const PositionEnum PositionMgReward;
        static const PositionEnum PositionShopReward;
        static const PositionEnum PositionNeedCoinsReward;
        static const PositionEnum PositionJourneyInitialsLevelEnd;
        static const PositionEnum PositionLevelResultReward;
        static const PositionEnum PositionDcScrResign;
    };
    // Holds the same two texts as PlacementEnum. The record doesn't tie the fields together, so
    // placement=reward with placement_type=interstitial would go through; the caller keeps them in
    // step.
    struct PlacementTypeEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const PlacementTypeEnum PlacementTypeReward;
        static const PlacementTypeEnum PlacementTypeInterstitial;
    };
    std::string AdShowId;
    PlacementEnum Placement;
    PositionEnum Position;
    PlacementTypeEnum PlacementType;
    std::string Name() const override { return "ad_show_timing"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        // Position is third and placement_type fourth, which follows the field order of this
        // struct and not that of BtnClick.
        ok &= AddString(tid, "ad_show_id", AdShowId);
        ok &= AddString(tid, "placement", Placement.Value);
        ok &= AddString(tid, "position", Position.Value);
        ok &= AddString(tid, "placement_type", PlacementType.Value);
        return ok;
    }
};

// Two free texts and no set of known values, so any input is accepted as it is. Feedback is
// declared and added before the word; being of one type, the two could be swapped without a
// compile error.
struct WordRecord final : IAnalyticsBundle {
    std::string Feedback;
    std::string Word;
    std::string Name() const override { return "word_record"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "feedback", Feedback);
        ok &= AddString(tid, "word", Word);
        return ok;
    }
};

// The smallest record, a single pair. Its key, feedback, is also used by WordRecord, so the event
// name decides which kind of feedback it is.
struct RateRecord final : IAnalyticsBundle {
    std::string Feedback;
    std::string Name() const override { return "rate_record"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "feedback", Feedback);
        return ok;
    }
};

// Combines a type with the place it happened, type first. Both fields come from fixed sets, and no
// level or word goes along, so such details would have to come from other events.
struct DurodFeedback final : IAnalyticsBundle {
    // click has the same text as DlgShow's timing constant, but it is sent under the key type and
    // belongs to an unrelated C++ type.
    struct TypeEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const TypeEnum TypeClick;
        static const TypeEnum TypeGameRewardWords;
        static const TypeEnum TypeLongWait;
    };
    // Includes home_scr next to three game screens, and like PropUse it doesn't list dc_game_scr.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceJourneyInitials;
    };
    TypeEnum Type;
    SourceEnum Source;
    std::string Name() const override { return "durod_feedback"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "type", Type.Value);
        ok &= AddString(tid, "source", Source.Value);
        return ok;
    }
};

// The dialog record for the koi, highlighter and butterfly features, kept apart from DlgShow by
// its event name. It has no timing field, so whether the dialog opened by itself isn't recorded.
struct EventDlgShow final : IAnalyticsBundle {
    struct DlgNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const DlgNameEnum DlgNameKoiGuideDlg;
        static const DlgNameEnum DlgNameHighlighterDlg;
        static const DlgNameEnum DlgNameButterflySceneDlg;
        static const DlgNameEnum DlgNameHighlighterCollectionDlg;
        static const DlgNameEnum DlgNameKoiSceneDlg;
        static const DlgNameEnum DlgNameButterflyHatchDlg;
    };
    // butterfly_scene_dlg is also one of the dialog names, so it can be reported as shown and then
    // as the source of another, for example source=butterfly_scene_dlg with
    // dlg_name=butterfly_hatch_dlg.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceButterflySceneDlg;
        static const SourceEnum SourceJourneyInitials;
        static const SourceEnum SourceJourneyScr;
        static const SourceEnum SourceMgScr;
    };
    DlgNameEnum DlgName;
    SourceEnum Source;
    std::string Name() const override { return "event_dlg_show"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "dlg_name", DlgName.Value);
        ok &= AddString(tid, "source", Source.Value);
        return ok;
    }
};

// The button record for the same features as EventDlgShow. It adds btn_name before source, in the
// order of GameBtnClick and not of BtnClick.
struct EventBtnClick final : IAnalyticsBundle {
    // Some actions exist twice, with and without a butterfly prefix: unlock_btn and
    // butterfly_unlock_btn, upgrade_btn and butterfly_upgrade_btn. They are different values, so
    // picking the wrong constant files the click under another button and nothing warns of it.
    struct BtnNameEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const BtnNameEnum BtnNameButterfly;
        static const BtnNameEnum BtnNameButterflyTokenBtn;
        static const BtnNameEnum BtnNameButterflyCollectionBtn;
        static const BtnNameEnum BtnNameResetBtn;
        static const BtnNameEnum BtnNameButterflyHatchBtn;
        static const BtnNameEnum BtnNameKoiStart;
        static const BtnNameEnum BtnNameKoiSceneBtn;
        static const BtnNameEnum BtnNameButterflyGuideBtn;
        static const BtnNameEnum BtnNameUseBtn;
        static const BtnNameEnum BtnNameButterflyUnlockBtn;
        static const BtnNameEnum BtnNameUnlockBtn;
        static const BtnNameEnum BtnNameButterflyUpgradeBtn;
        static const BtnNameEnum BtnNameHighlighterDlgBtn;
        static const BtnNameEnum BtnNameNeedmoreBtn;
        static const BtnNameEnum BtnNameHighlighterCollectionBtn;
        static const BtnNameEnum BtnNameButterflyDecorationBtn;
        static const BtnNameEnum BtnNameUpgradeBtn;
        static const BtnNameEnum BtnNameClaimBtn;
        static const BtnNameEnum BtnNameButterflyContinueBtn;
        static const BtnNameEnum BtnNameButterflyCloseBtn;
        static const BtnNameEnum BtnNameButterflySceneBtn;
    };
    // Holds all seven sources of EventDlgShow and adds six more. A place that both opens these
    // dialogs and has buttons needs a constant in each record.
    struct SourceEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SourceEnum SourceKoiGuideDlg;
        static const SourceEnum SourceJourneyCrumbs;
        static const SourceEnum SourceHomeScr;
        static const SourceEnum SourceHighlighterDlgBtn;
        static const SourceEnum SourceHighlighterCollectionDetailDlg;
        static const SourceEnum SourceLevelResultDlg;
        static const SourceEnum SourceButterflySceneDlg;
        static const SourceEnum SourceHighlighterCollectionDlg;
        static const SourceEnum SourceJourneyInitials;
        static const SourceEnum SourceMgScr;
        static const SourceEnum SourceJourneyScr;
        static const SourceEnum SourceButterflyCollectionDlg;
        static const SourceEnum SourceButterflyHatchDlg;
    };
    BtnNameEnum BtnName;
    SourceEnum Source;
    std::string Name() const override { return "event_btn_click"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "btn_name", BtnName.Value);
        ok &= AddString(tid, "source", Source.Value);
        return ok;
    }
};

// A snapshot of settings and progress, 18 pairs in all. Switch-like states use small fixed sets
// and the rest is free text, so numbers such as memory or level have to be formatted before they
// are assigned.
struct UserRecord final : IAnalyticsBundle {
    // States are texts, "0" and "1", not bool or int. A flag has to be turned into one of the
    // constants, as in on ? MusicState1 : MusicState0, since neither a bool nor a number converts
    // to this type.
    struct MusicStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const MusicStateEnum MusicState0;
        static const MusicStateEnum MusicState1;
    };
    struct SoundStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const SoundStateEnum SoundState0;
        static const SoundStateEnum SoundState1;
    };
    struct NetStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const NetStateEnum NetState0;
        static const NetStateEnum NetState1;
    };
    struct NotificationStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const NotificationStateEnum NotificationState0;
        static const NotificationStateEnum NotificationState1;
    };
    // Has the same two texts as NetStateEnum but its own key, net_time_state. The separate type
    // stops one state from being assigned to the other's field, which their alike names make easy
    // to do.
    struct NetTimeStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const NetTimeStateEnum NetTimeState0;
        static const NetTimeStateEnum NetTimeState1;
    };
    // Has a third value whose text is the word none. That is a real value and gets sent as such,
    // unlike an unset field, whose text is empty.
    struct VibrationStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const VibrationStateEnum VibrationState0;
        static const VibrationStateEnum VibrationStateNone;
        static const VibrationStateEnum VibrationState1;
    };
    // Three numbered states. The constants are declared as 2, 0, 1, but the order has no effect,
    // because the text comes from each definition and not from the position.
    struct AttStateEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const AttStateEnum AttState2;
        static const AttStateEnum AttState0;
        static const AttStateEnum AttState1;
    };
    MusicStateEnum MusicState;
    SoundStateEnum SoundState;
    NetStateEnum NetState;
    // Plain text with no unit or format set by the record. Callers have to agree on one, or values
    // from different places can't be compared.
    std::string DevMem;
    std::string CurLevel;
    std::string CurCurrency;
    VibrationStateEnum VibrationState;
    NotificationStateEnum NotificationState;
    std::string StartTime;
    std::string CurProp;
    AttStateEnum AttState;
    std::string DifficultyState;
    std::string CurInfo;
    NetTimeStateEnum NetTimeState;
    std::string ServerUserId;
    std::string ServerTeamId;
    std::string CurLanguage;
    std::string SignAccount;
    std::string Name() const override { return "user_record"; }
    bool MakeTransaction(int64_t tid) const override {
        // One failed add among the 18 makes the result false without telling which; the others
        // have been attempted all the same, so false doesn't mean that nothing was added.
        bool ok = true;
        ok &= AddString(tid, "music_state", MusicState.Value);
        ok &= AddString(tid, "sound_state", SoundState.Value);
        ok &= AddString(tid, "net_state", NetState.Value);
        ok &= AddString(tid, "dev_mem", DevMem);
        ok &= AddString(tid, "cur_level", CurLevel);
        ok &= AddString(tid, "cur_currency", CurCurrency);
        ok &= AddString(tid, "vibration_state", VibrationState.Value);
        ok &= AddString(tid, "notification_state", NotificationState.Value);
        ok &= AddString(tid, "start_time", StartTime);
        ok &= AddString(tid, "cur_prop", CurProp);
        ok &= AddString(tid, "att_state", AttState.Value);
        ok &= AddString(tid, "difficulty_state", DifficultyState);
        ok &= AddString(tid, "cur_info", CurInfo);
        ok &= AddString(tid, "net_time_state", NetTimeState.Value);
        ok &= AddString(tid, "server_user_id", ServerUserId);
        ok &= AddString(tid, "server_team_id", ServerTeamId);
        ok &= AddString(tid, "cur_language", CurLanguage);
        ok &= AddString(tid, "sign_account", SignAccount);
        return ok;
    }
};

// Reports the timing of one step. Each step is a record of its own, with the step's cost and a
// running total side by side as integers.
struct PerfMonitor final : IAnalyticsBundle {
    struct TypeEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const TypeEnum TypeAppStart;
    };
    // Names the stage being timed. start is a step here, while app_start is a type, so the two
    // texts appear under different keys.
    struct StepEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const StepEnum StepAdsdk;
        static const StepEnum StepPush;
        static const StepEnum StepAnalyze;
        static const StepEnum StepNelvar;
        static const StepEnum StepStart;
        static const StepEnum StepPrivacypolicy;
        static const StepEnum StepAbtest;
        static const StepEnum StepAdtracker;
    };
    // The texts true and false, not a C++ bool. Left unset, the field is empty and means neither,
    // so it has to be assigned even when the answer is false.
    struct FirstSesEnum : AnalyticsEnum {
        using AnalyticsEnum::AnalyticsEnum;
        static const FirstSesEnum FirstSesTrue;
        static const FirstSesEnum FirstSesFalse;
    };
    TypeEnum Type;
    StepEnum Step;
    // Both times start at 0 so that an unfilled record sends a defined number. A 0 can thus mean
    // either a step too short to measure or a value nobody set.
    int CostTime = 0;
    int TotalTime = 0;
    FirstSesEnum FirstSes;
    std::string Name() const override { return "perf_monitor"; }
    bool MakeTransaction(int64_t tid) const override {
        bool ok = true;
        ok &= AddString(tid, "type", Type.Value);
        ok &= AddString(tid, "step", Step.Value);
        // The integers go out as they are, without conversion or range check. A step that took 40
        // with 250 in total adds cost_time=40, total_time=250.
        ok &= AddInt(tid, "cost_time", CostTime);
        ok &= AddInt(tid, "total_time", TotalTime);
        ok &= AddString(tid, "first_ses", FirstSes.Value);
        return ok;
    }
};

// Being inline, the definitions can sit in a header included by many source files and still give
// one object each; without it the linker would see duplicates. The text in braces is what goes
// into the pair, while the constant's C++ name is never sent. Editing a text therefore changes the
// reported data and compiles without complaint.
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceDcScr{"dc_scr"};
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceHomeScr{"home_scr"};
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceMgScr{"mg_scr"};
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceJourneyScr{"journey_scr"};
inline const ScrShow::SourceEnum ScrShow::SourceEnum::SourceAppStart{"app_start"};
// Repeats texts defined just above for Source. Two objects are needed since the types differ, and
// a renamed screen has to be changed in both places.
inline const ScrShow::ScrNameEnum ScrShow::ScrNameEnum::ScrNameDcScr{"dc_scr"};
inline const ScrShow::ScrNameEnum ScrShow::ScrNameEnum::ScrNameJourneyScr{"journey_scr"};
inline const ScrShow::ScrNameEnum ScrShow::ScrNameEnum::ScrNameLoadScr{"load_scr"};
inline const ScrShow::ScrNameEnum ScrShow::ScrNameEnum::ScrNameHomeScr{"home_scr"};
// These four texts recur as sources in GameBtnClick, LevelClearRecord and, but for dc_game_scr,
// PropUse. They are separate literals with no shared definition, so a spelling change here has to
// be carried over by hand.
inline const GameScrShow::ScrNameEnum GameScrShow::ScrNameEnum::ScrNameMgScr{"mg_scr"};
inline const GameScrShow::ScrNameEnum GameScrShow::ScrNameEnum::ScrNameDcGameScr{"dc_game_scr"};
inline const GameScrShow::ScrNameEnum GameScrShow::ScrNameEnum::ScrNameJourneyCrumbs{"journey_crumbs"};
inline const GameScrShow::ScrNameEnum GameScrShow::ScrNameEnum::ScrNameJourneyInitials{"journey_initials"};
inline const GameScrShow::SourceEnum GameScrShow::SourceEnum::SourceDcScr{"dc_scr"};
inline const GameScrShow::SourceEnum GameScrShow::SourceEnum::SourceJourneyScr{"journey_scr"};
inline const GameScrShow::SourceEnum GameScrShow::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const GameScrShow::SourceEnum GameScrShow::SourceEnum::SourceHomeScr{"home_scr"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceDcScr{"dc_scr"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceHomeScr{"home_scr"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceSettingsDlg{"settings_dlg"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceDcGameScr{"dc_game_scr"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const DlgShow::SourceEnum DlgShow::SourceEnum::SourceMgScr{"mg_scr"};
// Texts keep their ending, _dlg here and _scr for screens, which tells a dialog from a screen when
// both occur under source.
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameRateDlg{"rate_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameNeedCoinsRewardDlg{"need_coins_reward_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameDcResultDlg{"dc_result_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameQuitDlg{"quit_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameSettingsDlg{"settings_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameDailyRewardDlg{"daily_reward_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameAttDlg{"att_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameAttGuideDlg{"att_guide_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameLevelResultDlg{"level_result_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameUserSurveyDlg{"user_survey_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameDcCollectionDlg{"dc_collection_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameVideoDlg{"video_dlg"};
inline const DlgShow::DlgNameEnum DlgShow::DlgNameEnum::DlgNameAiHelpDlg{"ai_help_dlg"};
// The bare words click and auto. The prefix Timing comes from the field and isn't part of the
// text, as with the other constants here.
inline const DlgShow::TimingEnum DlgShow::TimingEnum::TimingClick{"click"};
inline const DlgShow::TimingEnum DlgShow::TimingEnum::TimingAuto{"auto"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceNeedCoinsRewardDlg{"need_coins_reward_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceRateDlg{"rate_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceDictionaryDlg{"dictionary_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceHomeScr{"home_scr"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceSettingsDlg{"settings_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourcePushSystemScr{"push_system_scr"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourcePushGuideGifDlg{"push_guide_gif_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceAttGuideDlg{"att_guide_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceUserSurveyDlg{"user_survey_dlg"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceMgScr{"mg_scr"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceJourneyScr{"journey_scr"};
inline const BtnClick::SourceEnum BtnClick::SourceEnum::SourceVideoDlg{"video_dlg"};
// The order of these definitions follows the declarations and carries no meaning: nothing counts
// or indexes the constants, so new ones can go anywhere.
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameShopBtn{"shop_btn"};
// The text has an underscore before the digit, rate_stars_5, where the C++ name has none. Code
// that builds the value at run time has to match the text: "rate_stars_" followed by the number
// from 1 to 5.
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameRateStars5{"rate_stars_5"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameMgReward{"mg_reward"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameContinueBtn{"continue_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameOnBtn{"on_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameRateStars3{"rate_stars_3"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameJourneyBtn{"journey_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameRateStars4{"rate_stars_4"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameDictionaryVoiceBtn{"dictionary_voice_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameBackBtn{"back_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameRateStars2{"rate_stars_2"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameHomeBtn{"home_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameSettingsBtn{"settings_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameNeedCoinsReward{"need_coins_reward"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameSupportBtn{"support_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameMusicBtn{"music_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameNotiBtn{"noti_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameLater{"later"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameNextLevelBtn{"next_level_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNamePlayBtn{"play_btn"};
// Same text as PositionShopReward below, so a click on this button sends shop_reward under
// btn_name and, when the position is set as well, a second time under position.
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameShopReward{"shop_reward"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameRateStars1{"rate_stars_1"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameVibrationBtn{"vibration_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameSoundBtn{"sound_btn"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameLevelResultReward{"level_result_reward"};
inline const BtnClick::BtnNameEnum BtnClick::BtnNameEnum::BtnNameYes{"yes"};
inline const BtnClick::PlacementEnum BtnClick::PlacementEnum::PlacementReward{"reward"};
inline const BtnClick::PlacementTypeEnum BtnClick::PlacementTypeEnum::PlacementTypeReward{"reward"};
// Must stay letter for letter equal to the AdShowTiming positions of the same names, or clicks and
// ad timings no longer meet on this key.
inline const BtnClick::PositionEnum BtnClick::PositionEnum::PositionShopReward{"shop_reward"};
inline const BtnClick::PositionEnum BtnClick::PositionEnum::PositionNeedCoinsReward{"need_coins_reward"};
inline const BtnClick::PositionEnum BtnClick::PositionEnum::PositionLevelResultReward{"level_result_reward"};
inline const BtnClick::PositionEnum BtnClick::PositionEnum::PositionMgReward{"mg_reward"};
inline const GameBtnClick::BtnNameEnum GameBtnClick::BtnNameEnum::BtnNameDictionaryBtn{"dictionary_btn"};
// Written extra_word_btn, with the words apart, while the coin source for extra words is
// extraword. A search for one spelling doesn't find the other.
inline const GameBtnClick::BtnNameEnum GameBtnClick::BtnNameEnum::BtnNameExtraWordBtn{"extra_word_btn"};
inline const GameBtnClick::BtnNameEnum GameBtnClick::BtnNameEnum::BtnNameBackBtn{"back_btn"};
inline const GameBtnClick::BtnNameEnum GameBtnClick::BtnNameEnum::BtnNameBackground{"background"};
inline const GameBtnClick::SourceEnum GameBtnClick::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const GameBtnClick::SourceEnum GameBtnClick::SourceEnum::SourceDcGameScr{"dc_game_scr"};
inline const GameBtnClick::SourceEnum GameBtnClick::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const GameBtnClick::SourceEnum GameBtnClick::SourceEnum::SourceJourneyInitials{"journey_initials"};
inline const GameBtnClick::SourceEnum GameBtnClick::SourceEnum::SourceMgScr{"mg_scr"};
inline const LevelClearRecord::SourceEnum LevelClearRecord::SourceEnum::SourceMgScr{"mg_scr"};
inline const LevelClearRecord::SourceEnum LevelClearRecord::SourceEnum::SourceDcGameScr{"dc_game_scr"};
inline const LevelClearRecord::SourceEnum LevelClearRecord::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const LevelClearRecord::SourceEnum LevelClearRecord::SourceEnum::SourceJourneyInitials{"journey_initials"};
inline const PropUse::SourceEnum PropUse::SourceEnum::SourceMgScr{"mg_scr"};
inline const PropUse::SourceEnum PropUse::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const PropUse::SourceEnum PropUse::SourceEnum::SourceJourneyInitials{"journey_initials"};
// Values of prop_name, so a used hint is reported as prop_name=hint. When coins change for a hint,
// the same word appears in CoinsChange under source.
inline const PropUse::PropNameEnum PropUse::PropNameEnum::PropNameRefresh{"refresh"};
inline const PropUse::PropNameEnum PropUse::PropNameEnum::PropNameFirework{"firework"};
inline const PropUse::PropNameEnum PropUse::PropNameEnum::PropNameDcGameScr{"dc_game_scr"};
inline const PropUse::PropNameEnum PropUse::PropNameEnum::PropNameHint{"hint"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceKoiEvent{"koi_event"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceDailyReward{"daily_reward"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceBonusWord{"bonus_word"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceDcGameScr{"dc_game_scr"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceFirework{"firework"};
// One word without an underscore, as the constant's name shows by its small w. Adding an
// underscore would start a new value beside the one already reported.
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceExtraword{"extraword"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceHint{"hint"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceChapterReward{"chapter_reward"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceShopReward{"shop_reward"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceNeedCoinsReward{"need_coins_reward"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceHighlighterEvent{"highlighter_event"};
inline const CoinsChange::SourceEnum CoinsChange::SourceEnum::SourceJourneyChest{"journey_chest"};
// Equality in AnalyticsEnum compares text through the base class, so this constant equals
// BtnClick's reward placement even though neither can be assigned to the other.
inline const AdShowTiming::PlacementEnum AdShowTiming::PlacementEnum::PlacementReward{"reward"};
inline const AdShowTiming::PlacementEnum AdShowTiming::PlacementEnum::PlacementInterstitial{"interstitial"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionDcLevelEnd{"dc_level_end"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionJourneyCrumbsLevelEnd{"journey_crumbs_level_end"};
// Has no prefix, unlike the other three level-end positions, and so doesn't say by itself which
// screen it belongs to.
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionLevelEnd{"level_end"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionMgReward{"mg_reward"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionShopReward{"shop_reward"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionNeedCoinsReward{"need_coins_reward"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionJourneyInitialsLevelEnd{"journey_initials_level_end"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionLevelResultReward{"level_result_reward"};
inline const AdShowTiming::PositionEnum AdShowTiming::PositionEnum::PositionDcScrResign{"dc_scr_resign"};
inline const AdShowTiming::PlacementTypeEnum AdShowTiming::PlacementTypeEnum::PlacementTypeReward{"reward"};
inline const AdShowTiming::PlacementTypeEnum AdShowTiming::PlacementTypeEnum::PlacementTypeInterstitial{"interstitial"};
// These say what set off the record; where it happened goes under source, from the set that
// follows.
inline const DurodFeedback::TypeEnum DurodFeedback::TypeEnum::TypeClick{"click"};
inline const DurodFeedback::TypeEnum DurodFeedback::TypeEnum::TypeGameRewardWords{"game_reward_words"};
inline const DurodFeedback::TypeEnum DurodFeedback::TypeEnum::TypeLongWait{"long_wait"};
inline const DurodFeedback::SourceEnum DurodFeedback::SourceEnum::SourceMgScr{"mg_scr"};
inline const DurodFeedback::SourceEnum DurodFeedback::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const DurodFeedback::SourceEnum DurodFeedback::SourceEnum::SourceHomeScr{"home_scr"};
inline const DurodFeedback::SourceEnum DurodFeedback::SourceEnum::SourceJourneyInitials{"journey_initials"};
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameKoiGuideDlg{"koi_guide_dlg"};
// The dialog is highlighter_dlg here. EventBtnClick has no source with that text and lists
// highlighter_dlg_btn instead, so the two events don't join directly on this dialog.
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameHighlighterDlg{"highlighter_dlg"};
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameButterflySceneDlg{"butterfly_scene_dlg"};
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameHighlighterCollectionDlg{"highlighter_collection_dlg"};
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameKoiSceneDlg{"koi_scene_dlg"};
inline const EventDlgShow::DlgNameEnum EventDlgShow::DlgNameEnum::DlgNameButterflyHatchDlg{"butterfly_hatch_dlg"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceHomeScr{"home_scr"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceButterflySceneDlg{"butterfly_scene_dlg"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceJourneyInitials{"journey_initials"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceJourneyScr{"journey_scr"};
inline const EventDlgShow::SourceEnum EventDlgShow::SourceEnum::SourceMgScr{"mg_scr"};
// The bare word butterfly is a full value, and ten other button texts begin with it. A filter by
// prefix would count all eleven, so match the whole text.
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterfly{"butterfly"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyTokenBtn{"butterfly_token_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyCollectionBtn{"butterfly_collection_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameResetBtn{"reset_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyHatchBtn{"butterfly_hatch_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameKoiStart{"koi_start"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameKoiSceneBtn{"koi_scene_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyGuideBtn{"butterfly_guide_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameUseBtn{"use_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyUnlockBtn{"butterfly_unlock_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameUnlockBtn{"unlock_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyUpgradeBtn{"butterfly_upgrade_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameHighlighterDlgBtn{"highlighter_dlg_btn"};
// needmore is one word in the text, in line with the small m in the constant's name.
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameNeedmoreBtn{"needmore_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameHighlighterCollectionBtn{"highlighter_collection_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyDecorationBtn{"butterfly_decoration_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameUpgradeBtn{"upgrade_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameClaimBtn{"claim_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyContinueBtn{"butterfly_continue_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflyCloseBtn{"butterfly_close_btn"};
inline const EventBtnClick::BtnNameEnum EventBtnClick::BtnNameEnum::BtnNameButterflySceneBtn{"butterfly_scene_btn"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceKoiGuideDlg{"koi_guide_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceJourneyCrumbs{"journey_crumbs"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceHomeScr{"home_scr"};
// A source whose text names a button, the same text as BtnNameHighlighterDlgBtn. Since the types
// differ, the compiler still keeps the button and the source apart.
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceHighlighterDlgBtn{"highlighter_dlg_btn"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceHighlighterCollectionDetailDlg{"highlighter_collection_detail_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceLevelResultDlg{"level_result_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceButterflySceneDlg{"butterfly_scene_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceHighlighterCollectionDlg{"highlighter_collection_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceJourneyInitials{"journey_initials"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceMgScr{"mg_scr"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceJourneyScr{"journey_scr"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceButterflyCollectionDlg{"butterfly_collection_dlg"};
inline const EventBtnClick::SourceEnum EventBtnClick::SourceEnum::SourceButterflyHatchDlg{"butterfly_hatch_dlg"};
// From here to the last AttState constant the texts repeat across types. Because equality looks at
// the text alone, MusicState0 == SoundState0 compiles and is true, so a comparison doesn't prove
// that two states belong to the same setting.
inline const UserRecord::MusicStateEnum UserRecord::MusicStateEnum::MusicState0{"0"};
inline const UserRecord::MusicStateEnum UserRecord::MusicStateEnum::MusicState1{"1"};
inline const UserRecord::SoundStateEnum UserRecord::SoundStateEnum::SoundState0{"0"};
inline const UserRecord::SoundStateEnum UserRecord::SoundStateEnum::SoundState1{"1"};
inline const UserRecord::NetStateEnum UserRecord::NetStateEnum::NetState0{"0"};
inline const UserRecord::NetStateEnum UserRecord::NetStateEnum::NetState1{"1"};
inline const UserRecord::NotificationStateEnum UserRecord::NotificationStateEnum::NotificationState0{"0"};
inline const UserRecord::NotificationStateEnum UserRecord::NotificationStateEnum::NotificationState1{"1"};
inline const UserRecord::NetTimeStateEnum UserRecord::NetTimeStateEnum::NetTimeState0{"0"};
inline const UserRecord::NetTimeStateEnum UserRecord::NetTimeStateEnum::NetTimeState1{"1"};
inline const UserRecord::VibrationStateEnum UserRecord::VibrationStateEnum::VibrationState0{"0"};
// The literal word none, the one value of this set that isn't a digit. Anything that reads
// vibration_state as a number has to handle it.
inline const UserRecord::VibrationStateEnum UserRecord::VibrationStateEnum::VibrationStateNone{"none"};
inline const UserRecord::VibrationStateEnum UserRecord::VibrationStateEnum::VibrationState1{"1"};
inline const UserRecord::AttStateEnum UserRecord::AttStateEnum::AttState2{"2"};
inline const UserRecord::AttStateEnum UserRecord::AttStateEnum::AttState0{"0"};
inline const UserRecord::AttStateEnum UserRecord::AttStateEnum::AttState1{"1"};
// The same text as ScrShow's SourceAppStart, sent here under type.
inline const PerfMonitor::TypeEnum PerfMonitor::TypeEnum::TypeAppStart{"app_start"};
// Step texts are single lower-case words without underscores, privacypolicy and adtracker among
// them, so a new step should be written the same way.
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepAdsdk{"adsdk"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepPush{"push"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepAnalyze{"analyze"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepNelvar{"nelvar"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepStart{"start"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepPrivacypolicy{"privacypolicy"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepAbtest{"abtest"};
inline const PerfMonitor::StepEnum PerfMonitor::StepEnum::StepAdtracker{"adtracker"};
// Lower-case words, which a caller holding a bool has to choose between, as in first ?
// FirstSesTrue : FirstSesFalse; a bool doesn't convert to this type.
inline const PerfMonitor::FirstSesEnum PerfMonitor::FirstSesEnum::FirstSesTrue{"true"};
inline const PerfMonitor::FirstSesEnum PerfMonitor::FirstSesEnum::FirstSesFalse{"false"};

}  // namespace game::Platform::Analyze
