#pragma once
// A page's request to the top bar: what its left and right slots show while the page is open.
namespace game {

enum class LeftState { None = 0, Back = 1, Settings = 2, BackAndDic = 3 };
enum class RightState { None = 0, Shop = 1 };

struct TopInfo {
    ::game::LeftState LeftState = ::game::LeftState::None;
    ::game::RightState RightState = ::game::RightState::None;

    TopInfo() = default;
    TopInfo(::game::LeftState left, ::game::RightState right) : LeftState(left), RightState(right) {}
    static TopInfo Empty() { return {}; }
    bool operator==(const TopInfo&) const = default;
};

}  // namespace game
