/*
 * Turns a stored text form into label text. The Lang, LangLang and LangTemplate overloads pack
 * their arguments into a LangInfo and hand it to SetLangInfo, which stores it and has Apply
 * translate the keys and format the result. Because the form is kept, RefreshLang can run Apply
 * again after a language change, for one label, a whole scene, or a scene spread over frames.
 * SetText drops the form, so later refreshes leave plain text alone.
 */
#include "ui/framework/LangText.h"

#include <fmt/format.h>

#include "core/LocaleMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LangText);

namespace {
// Templates write it as a text label with its text form.
const bool kLangTextFields =
    (engine::TemplateFields::Register<LangText>([](LangText& t, engine::TemplateFieldVisitor& v) {
         // The label's own fields are visited under the Text class name, so both kinds of label
         // share one set of field names; the text form follows.
         engine::TemplateFields::Visit(engine::Text::kClassName, t, v);
         t.VisitLangFields(v);
     }),
     true);
}  // namespace

namespace {
std::string Number(float n) {
    // Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" without
    // trailing rounding digits.
    return fmt::format("{}", n);
}

std::string Format(const std::string& format, std::vector<std::string> args) {
    return LocaleMgr::FormatComposite(format, args);
}

LangInfo MakeInfo(LangType type, const std::string& key0, const std::string& key1 = {}, std::vector<float> nums = {},
                  std::vector<std::string> strs = {}, const std::string& templateText = {}) {
    LangInfo i;
    i.LangType = type;
    i.LangCode0 = key0;
    i.LangCode1 = key1;
    // Padding to three entries makes the fixed indexing below valid however few arguments a form
    // passes.
    nums.resize(3, 0);
    strs.resize(3);
    i.Num0 = nums[0];
    i.Num1 = nums[1];
    i.Num2 = nums[2];
    i.Str0 = strs[0];
    i.Str1 = strs[1];
    i.Str2 = strs[2];
    i.Template = templateText;
    return i;
}
}  // namespace

std::string LangText::Translate(const std::string& key) {
    // A key the table lacks shows itself, so a missing text is seen (and named) rather than a blank label.
    std::string text = LocaleMgr::TranslateFromLocaleKey(key);
    return text.empty() ? key : text;
}

bool LangText::HasTranslation(const std::string& key) {
    return !key.empty() && !LocaleMgr::TranslateFromLocaleKey(key).empty();
}

// Rebuilds text from _info, translating the keys afresh on each call while numbers and strings go
// in as stored. The order of the arguments is what a translation's placeholders refer to: for
// LangLang1, argument 0 is the second key's translation and argument 1 is Str0.
void LangText::Apply() {
    const LangInfo& i = _info;
    switch (i.LangType) {
        case LangType::None:
            // Plain text has no key to translate again, so the label keeps what it shows.
            break;
        case LangType::Zero:
            text = Translate(i.LangCode0);
            break;
        case LangType::Float1:
            text = Format(Translate(i.LangCode0), {Number(i.Num0)});
            break;
        case LangType::Float2:
            text = Format(Translate(i.LangCode0), {Number(i.Num0), Number(i.Num1)});
            break;
        case LangType::Float3:
            text = Format(Translate(i.LangCode0), {Number(i.Num0), Number(i.Num1), Number(i.Num2)});
            break;
        case LangType::String1:
            text = Format(Translate(i.LangCode0), {i.Str0});
            break;
        case LangType::String2:
            text = Format(Translate(i.LangCode0), {i.Str0, i.Str1});
            break;
        case LangType::String3:
            text = Format(Translate(i.LangCode0), {i.Str0, i.Str1, i.Str2});
            break;
        case LangType::LangLang0:
            text = Format(Translate(i.LangCode0), {Translate(i.LangCode1)});
            break;
        case LangType::LangLang1:
            text = Format(Translate(i.LangCode0), {Translate(i.LangCode1), i.Str0});
            break;
        case LangType::LangLang2:
            text = Format(Translate(i.LangCode0), {Translate(i.LangCode1), i.Str0, i.Str1});
            break;
        case LangType::Template1:
            text = Format(i.Template, {Translate(i.LangCode0)});
            break;
        case LangType::Template2:
            text = Format(i.Template, {Translate(i.LangCode0), Translate(i.LangCode1)});
            break;
    }
}

void LangText::VisitLangFields(engine::TemplateFieldVisitor& v) {
    // The names stand in the order of LangType's values, 0 to 12; a new kind needs its name at the
    // matching position.
    v.Enum("langType", _info.LangType,
           {"None", "Zero", "Float1", "Float2", "Float3", "String1", "String2", "String3", "LangLang0", "LangLang1",
            "LangLang2", "Template1", "Template2"});
    v.Field("langCode0", _info.LangCode0);
    v.Field("langCode1", _info.LangCode1);
    v.Field("num0", _info.Num0);
    v.Field("num1", _info.Num1);
    v.Field("num2", _info.Num2);
    v.Field("str0", _info.Str0);
    v.Field("str1", _info.Str1);
    v.Field("str2", _info.Str2);
    v.Field("template", _info.Template);
    if (v.Reading())
        v.Later([this] {
            // Without this check, a label loaded before its string table would replace the
            // template's text with the bare key, since Translate falls back to the key. Only the
            // first key is tested.
            if (_info.LangType != LangType::None && HasTranslation(_info.LangCode0)) Apply();
        });
}

void LangText::SetText(const std::string& value) {
    _info = {};
    _info.LangType = LangType::None;
    text = value;
}

void LangText::SetLangInfo(const LangInfo& info) {
    // With None, LangCode0 is shown literally and not translated, and a later RefreshLang leaves
    // it as it is.
    _info = info;
    if (info.LangType == LangType::None)
        text = info.LangCode0;
    else
        Apply();
}

void LangText::Lang(const std::string& key) {
    SetLangInfo(MakeInfo(LangType::Zero, key));
}
void LangText::Lang(const std::string& key, float n0) {
    SetLangInfo(MakeInfo(LangType::Float1, key, {}, {n0}));
}
void LangText::Lang(const std::string& key, float n0, float n1) {
    SetLangInfo(MakeInfo(LangType::Float2, key, {}, {n0, n1}));
}
void LangText::Lang(const std::string& key, float n0, float n1, float n2) {
    SetLangInfo(MakeInfo(LangType::Float3, key, {}, {n0, n1, n2}));
}
void LangText::Lang(const std::string& key, const std::string& s0) {
    SetLangInfo(MakeInfo(LangType::String1, key, {}, {}, {s0}));
}
void LangText::Lang(const std::string& key, const std::string& s0, const std::string& s1) {
    SetLangInfo(MakeInfo(LangType::String2, key, {}, {}, {s0, s1}));
}
void LangText::Lang(const std::string& key, const std::string& s0, const std::string& s1, const std::string& s2) {
    SetLangInfo(MakeInfo(LangType::String3, key, {}, {}, {s0, s1, s2}));
}
void LangText::LangLang(const std::string& key0, const std::string& key1) {
    SetLangInfo(MakeInfo(LangType::LangLang0, key0, key1));
}
void LangText::LangLang(const std::string& key0, const std::string& key1, const std::string& s0) {
    SetLangInfo(MakeInfo(LangType::LangLang1, key0, key1, {}, {s0}));
}
void LangText::LangLang(const std::string& key0, const std::string& key1, const std::string& s0,
                        const std::string& s1) {
    SetLangInfo(MakeInfo(LangType::LangLang2, key0, key1, {}, {s0, s1}));
}
// The format is templateText itself, not a key; only the keys after it are translated.
void LangText::LangTemplate(const std::string& templateText, const std::string& key0) {
    SetLangInfo(MakeInfo(LangType::Template1, key0, {}, {}, {}, templateText));
}
void LangText::LangTemplate(const std::string& templateText, const std::string& key0, const std::string& key1) {
    SetLangInfo(MakeInfo(LangType::Template2, key0, key1, {}, {}, templateText));
}

void LangText::RefreshLang() {
    Apply();
}

void LangText::CleanupLang() {
    // The visible text is not touched, and with the kind set to None a later refresh does not
    // change it either.
    _info.LangType = LangType::None;
    _info.LangCode0.clear();
    _info.LangCode1.clear();
    _info.Str0.clear();
    _info.Str1.clear();
    _info.Str2.clear();
    _info.Template.clear();
}

std::vector<LangText*> LangText::GetAllLangText(engine::Scene& scene) {
    std::vector<LangText*> all;
    for (size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i)->GetComponentsInChildren(all, true);
    return all;
}

void LangText::RefreshAllLang(engine::Scene& scene) {
    for (LangText* t : GetAllLangText(scene)) t->RefreshLang();
}

namespace {
// Refreshes intervalNum labels, then waits a frame: 25 labels at 10 a frame are done as 10, 10 and
// 5. The list is taken once at the start, so labels created during the waits are not in it.
engine::Routine RefreshSpread(engine::Scene* scene, int intervalNum) {
    // Labels can be destroyed while the routine waits; a handle then yields null and the label is
    // skipped, where a raw pointer would dangle.
    std::vector<engine::Handle<LangText>> texts;
    for (LangText* t : LangText::GetAllLangText(*scene)) texts.emplace_back(t);
    int done = 0;
    for (const auto& h : texts) {
        if (LangText* t = h.GetLive()) t->RefreshLang();
        if (++done % intervalNum == 0) co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}
}  // namespace

void LangText::RefreshAllLang(engine::Component* owner, int intervalNum) {
    if (!owner || !owner->GetScene()) return;
    // Refreshes everything at once, and keeps a zero interval away from the modulo in
    // RefreshSpread.
    if (intervalNum <= 0) {
        RefreshAllLang(*owner->GetScene());
        return;
    }
    owner->StartRoutine(RefreshSpread(owner->GetScene(), intervalNum));
}

}  // namespace game
