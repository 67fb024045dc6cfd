#pragma once
// A text label that remembers how its text was made (a locale key, formatted with numbers, strings or
// other keys), so it can be made again in another language. Translation goes through the game's
// localisation (tests load their own string tables into it).
#include <string>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/loop/Routine.h"
#include "engine/ui/Text.h"
#include "ui/framework/LangInfo.h"

namespace engine {
class Scene;
}

namespace game {

class LangText : public engine::Text {
    ENGINE_COMPONENT(LangText)
public:
    void SetText(const std::string& text);
    void Lang(const std::string& key);
    void Lang(const std::string& key, float n0);
    void Lang(const std::string& key, float n0, float n1);
    void Lang(const std::string& key, float n0, float n1, float n2);
    void Lang(const std::string& key, const std::string& s0);
    void Lang(const std::string& key, const std::string& s0, const std::string& s1);
    void Lang(const std::string& key, const std::string& s0, const std::string& s1, const std::string& s2);
    void LangLang(const std::string& key0, const std::string& key1);
    void LangLang(const std::string& key0, const std::string& key1, const std::string& s0);
    void LangLang(const std::string& key0, const std::string& key1, const std::string& s0, const std::string& s1);
    void LangTemplate(const std::string& templateText, const std::string& key0);
    void LangTemplate(const std::string& templateText, const std::string& key0, const std::string& key1);
    void SetLangInfo(const LangInfo& info);
    const LangInfo& Info() const { return _info; }

    // The current language's text of `key`; the key itself when the table has none.
    static std::string Translate(const std::string& key);
    // Whether the current language's table has a text for `key`.
    static bool HasTranslation(const std::string& key);
    // Makes the text again from its form with fresh translations (None leaves it).
    void RefreshLang();
    // Back to None; keys, strings and template emptied (numbers stay).
    void CleanupLang();

    // The text form's fields in templates ("langType", "langCode0" ...), after the text label's own. A
    // template label with a form shows it once loaded; while the key has no translation (no string table
    // loaded) the template's text stays.
    void VisitLangFields(engine::TemplateFieldVisitor& v);

    static std::vector<LangText*> GetAllLangText(engine::Scene& scene);
    static void RefreshAllLang(engine::Scene& scene);
    // The same spread over frames, `intervalNum` texts a frame, as a routine of `owner`.
    static void RefreshAllLang(engine::Component* owner, int intervalNum);

private:
    void Apply();
    LangInfo _info;
};

}  // namespace game
