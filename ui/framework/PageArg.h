#pragma once
// What a page is opened with: an empty base; a page that needs data declares a subclass and reads it in
// its prepare step.
namespace game {

class PageArg {
public:
    virtual ~PageArg() = default;
};

}  // namespace game
