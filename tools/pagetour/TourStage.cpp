/*
 * Fills a main play page with a fixed sample level, so the page can be shown in mid-game without
 * loading one. Fill looks up the page's UI and hands it to Board, which sizes the play area, then
 * lays the seats, the bars, the letters and the answer words. Bars and letters take their places
 * from one shared function, so they line up. The page's own layout must be done first, because all
 * sizes come from its current rects.
 */
#include "tools/pagetour/TourStage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/base/HtmlColor.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "play/views/LetterView.h"
#include "play/views/LineView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/GameViewFactory.h"

namespace tools {

namespace {

using engine::Node;
using engine::RectTransform;
using engine::Vec2;

// Passes null through, but the result can be null too. Board uses it directly on nodes that are
// expected to carry a RectTransform.
RectTransform* Rt(Node* n) {
    return n ? n->GetComponent<RectTransform>() : nullptr;
}

Node* Make(const std::shared_ptr<engine::Template>& t, Node* parent) {
    return t ? t->Instantiate(parent) : nullptr;
}

engine::Text* TextAt(Node* root, const char* path) {
    Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<engine::Text>() : nullptr;
}

// Text that does not parse as a colour becomes white.
engine::Color Hex(const char* html) {
    return engine::ParseHtmlColor(html).value_or(engine::Color{1, 1, 1, 1});
}

// A sample level: six rows of five letters, with five answers read along rows, a column and a diagonal.
const char* const kRows[] = {"GRACE", "LHOPE", "OTJSA", "VMONK", "EBYDW", "FAITH"};
constexpr int kCols = 5, kRowsN = 6;

// Cells count from zero and both ends belong to the word. color02 paints the bar of a found
// answer, color01 the spot and underline of a hinted one; an open answer uses neither.
struct Answer {
    const char* word;
    int r0, c0, r1, c1;  // first and last cell
    enum { Found, Hinted, Open } state;
    const char* color01;
    const char* color02;
};
// The ends must match the letters in kRows: LOVE runs down column 0 from row 1 to row 4. The word
// rows in Board refer to these entries by index, so a new order here needs a change there.
const Answer kAnswers[] = {
    {"GRACE", 0, 0, 0, 4, Answer::Found, "#1F83BB", "#0072B2"},
    {"HOPE", 1, 1, 1, 4, Answer::Open, "#DA711F", "#D55E00"},
    {"LOVE", 1, 0, 4, 0, Answer::Found, "#1AA881", "#009E73"},
    {"FAITH", 5, 0, 5, 4, Answer::Hinted, "#E11F5A", "#DD0044"},
    {"JOY", 2, 2, 4, 2, Answer::Found, "#A54BFF", "#9933FF"},
};

// One bar between two points of the line layer, drawn by the game's own line view.
void Bar(Node* layer, Vec2 a, Vec2 b, float width, engine::Color color) {
    Node* line = Make(game::GameViewFactory::CreateLineView(), layer);
    auto* view = line ? line->GetComponent<game::LineView>() : nullptr;
    if (!view) return;
    view->SetLineWidth(width);
    view->SetStartPos(a);
    view->SetEndPos(b);
    view->SetLineColor(color);
}

// Does nothing when the page already holds letters, so a second call adds no second board.
template <class UI>
void Board(UI* ui) {
    if (!ui || !ui->LettersGo || ui->LettersGo->ChildCount() > 0) return;
    // The board's size as the play page lays it out: cells as large as the play area allows.
    const float h = ui->PlayTrans->rect().height - ui->UpTrans->rect().height - ui->BottomTrans->rect().height;
    const float w = ui->PlayTrans->rect().width;
    // The tighter side decides. An area 1000 wide and 900 high gives min(200, 150) = 150, so the
    // board is 750 by 900.
    const float cell = std::min(w / kCols, h / kRowsN);
    ui->DownTrans->SetSizeDelta({ui->DownTrans->sizeDelta().x, cell * kRowsN});
    ui->PlayFitTrans->SetSizeDelta({cell * kCols, ui->PlayFitTrans->sizeDelta().y});
    // The prop bar fits the board's width, as the side bar lays itself out.
    const float barScale = std::min(1.0f, cell * kCols / 900.0f);
    // The bar only ever shrinks: a board 750 wide scales it to about 0.83, and one of 900 or more
    // leaves it at 1.
    if (ui->BottomGo)
        for (const char* half : {"Left", "Right"})
            if (Node* n = ui->BottomGo->FindChild(half)) n->SetLocalScale({barScale, barScale, 1});
    // Leaves 5 units free on each side, so the tiles are a little smaller than the cells: 150
    // becomes min(740 / 5, 890 / 6) = 148.
    const float pw = cell * kCols - 10, ph = cell * kRowsN - 10;
    const float size = std::min(pw / kCols, ph / kRowsN);
    // The middle of the top left tile, measured from the board's centre with y upwards. At size
    // 148 that is (-296, 370), and the last tile falls on (296, -370), so the grid is centred.
    const float x0 = size / 2 - pw / 2 + (pw - size * kCols) / 2, y0 = ph / 2 - size / 2 - (ph - size * kRowsN) / 2;
    auto at = [&](int r, int c) { return Vec2{x0 + size * static_cast<float>(c), y0 - size * static_cast<float>(r)}; };
    const float lineSize = game::LetterView::CalculateCoefficient(138, 0.652174f, 240, 0.75f, size) * size;

    // One seat under each letter, as the board lays its tiled seats out.
    if (Node* cells = ui->BoardGo ? ui->BoardGo->FindChild("Cells") : nullptr) {
        Rt(cells)->SetSizeDelta({size * kCols, size * kRowsN});
        Rt(cells)->SetAnchoredPosition({0, 0});
        auto* seats = cells->GetComponent<engine::Image>();
        // A sprite of no width would give a multiplier of 0. Otherwise a sprite 200 wide on tiles
        // of 148 gives about 1.35, which fits one seat to one tile.
        if (seats && seats->sprite && seats->sprite->size().x > 0) {
            seats->pixelsPerUnitMultiplier = seats->sprite->size().x / size;
            seats->SetVerticesDirty();
        }
    }
    Node* lines = ui->BoardGo ? ui->BoardGo->FindChild("Lines") : nullptr;
    // Marks the cells whose letters turn white. It is filled while the bars are drawn, so it must
    // be complete before the letter loop.
    std::vector<std::vector<bool>> found(kRowsN, std::vector<bool>(kCols, false));
    for (const auto& a : kAnswers) {
        if (a.state == Answer::Open) continue;
        // n is the number of steps from the first cell to the last, and dr and dc the direction of
        // each. LOVE has n = 3, dr = 1, dc = 0 and so marks four cells. This holds only for
        // straight or evenly diagonal words.
        const int n = std::max(std::abs(a.r1 - a.r0), std::abs(a.c1 - a.c0));
        const int dr = (a.r1 > a.r0) - (a.r1 < a.r0), dc = (a.c1 > a.c0) - (a.c1 < a.c0);
        if (a.state == Answer::Found) {
            if (lines) Bar(lines, at(a.r0, a.c0), at(a.r1, a.c1), lineSize, Hex(a.color02));
            for (int i = 0; i <= n; ++i) found[a.r0 + dr * i][a.c0 + dc * i] = true;
        } else {
            // Both ends are the first cell, so a hint covers one letter and does not give away the
            // direction.
            if (lines) Bar(lines, at(a.r0, a.c0), at(a.r0, a.c0), lineSize, Hex(a.color01));
            found[a.r0][a.c0] = true;
        }
    }
    auto letterTemplate = game::GameViewFactory::CreateLetterView();
    for (int r = 0; r < kRowsN; ++r)
        for (int c = 0; c < kCols; ++c) {
            Node* tile = Make(letterTemplate, ui->LettersGo);
            auto* view = tile ? tile->GetComponent<game::LetterView>() : nullptr;
            if (!view) return;
            // The tile lays out its own box, touch square and letter for its size.
            view->SetInfo(size, at(r, c), nullptr);
            if (view->letterText) {
                view->letterText->SetText(std::string(1, kRows[r][c]));
                view->letterText->color =
                    found[r][c] ? engine::Color{1, 1, 1, 1} : engine::Color{0.15f, 0.15f, 0.15f, 1};
            }
        }

    // The answer lines, longest first, in two rows.
    Node* area = ui->WordGroupGo;
    if (!area) return;
    const engine::Rect box = ui->WordGroupTrans->rect();
    // Indices into kAnswers: GRACE, FAITH, HOPE above LOVE, JOY.
    const std::vector<std::vector<int>> rows = {{0, 3, 1}, {2, 4}};
    // Letter size: two rows in the height, the longer row in the width (a letter box is about 0.74 of it).
    float s = std::min(84.0f, box.height / 3.2f);
    for (const auto& row : rows) {
        // Row width in letter heights: 0.74 a letter, 0.5 extra a word and 0.5 between words. The
        // upper row is 1 + 4.2 + 4.2 + 3.46 = 12.86, so a box 650 wide allows 640 / 12.86, about
        // 49.8. The widths below use the same figures and must stay in step.
        float units = 0.5f * static_cast<float>(row.size() - 1);
        for (int i : row) units += static_cast<float>(std::string(kAnswers[i].word).size()) * 0.74f + 0.5f;
        s = std::min(s, (box.width - 10) / units);
    }
    auto wordTemplate = game::GameViewFactory::CreateWordView();
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        std::vector<float> widths;
        float total = 0;
        for (int i : rows[ri]) {
            widths.push_back(static_cast<float>(std::string(kAnswers[i].word).size()) * s * 0.74f + s * 0.5f);
            total += widths.back();
        }
        // With the gaps counted in, starting at -total / 2 centres the row. x is the left edge of
        // the next word, hence the half width added when placing it.
        total += s * 0.5f * static_cast<float>(widths.size() - 1);
        float x = -total / 2;
        const float y = (ri == 0 ? 0.6f : -0.6f) * s;
        for (size_t k = 0; k < rows[ri].size(); ++k) {
            const Answer& a = kAnswers[rows[ri][k]];
            Node* line = Make(wordTemplate, area);
            if (!line) return;
            Rt(line)->SetSizeDelta({widths[k], s});
            Rt(line)->SetAnchoredPosition({x + widths[k] / 2, y});
            x += widths[k] + s * 0.5f;
            engine::Text* t = TextAt(line, "Text");
            if (!t) continue;
            const std::string word = a.word;
            if (a.state == Answer::Found) {
                t->text = word;
                t->color = {0.75f, 0.75f, 0.75f, 1};
                t->alignment = engine::TextAnchor::MiddleCenter;
            } else if (a.state == Answer::Hinted) {
                // Shows the first letter and one underscore for each of the rest: FAITH becomes
                // F____.
                t->text = word.substr(0, 1) + std::string(word.size() - 1, '_');
                t->color = {1, 1, 1, 1};
                t->alignment = engine::TextAnchor::MiddleCenter;
                if (Node* hint = line->FindChild("Hint")) {
                    // The underline's sizing of the word line: 1.3 line heights tall, a little wider.
                    hint->SetActive(true);
                    hint->GetComponent<engine::Image>()->color = Hex(a.color01);
                    // The hint is 120 high before scaling. At s = 60 the scale is 0.65 and it
                    // shows 78 high. The width is divided by the scale to cancel it, while the 55
                    // is added afterwards and shrinks with it.
                    const float scale = s * 1.3f / 120.0f;
                    Rt(hint)->SetSizeDelta({(widths[k] + 0.2f * s) / scale + 55, 120});
                    hint->SetLocalScale({scale, scale, scale});
                }
            } else {
                t->text = std::string(word.size(), '_');
            }
        }
    }
}

}  // namespace

// A page without this UI yields null, and Board then returns at once.
void TourStage::Fill(Node* pageRoot) {
    if (!pageRoot) return;
    Board(pageRoot->GetComponent<game::MainPlayUI>());
}

}  // namespace tools
