#pragma once
// The dictionary's pager: one found word per page, a swipe flips at most one page (more than a third of a
// page from where the drag began), and the content glides to the page on a critically damped spring.
#include "ui/widgets/InfoLoopViewH.h"

namespace game {

class DictionaryLoopView : public InfoLoopViewH {
    ENGINE_COMPONENT(DictionaryLoopView)
};

}  // namespace game
