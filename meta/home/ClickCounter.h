#pragma once
// The bars' click lock: a false locks and a true unlocks, in nested pairs. A surplus true leaves the
// count below zero, and the next false then does not lock (the same rule as the page manager's input
// lock, kept so that a page that unlocks twice cannot leave the bar dead).
namespace game {

class ClickCounter {
public:
    void Update(bool canClick) {
        if (canClick) {
            if (--_flag <= 0) _canClick = true;
        } else {
            if (_flag >= 0) _canClick = false;
            ++_flag;
        }
    }
    bool CanClick() const { return _canClick; }
    int Flag() const { return _flag; }

private:
    bool _canClick = true;
    int _flag = 0;
};

}  // namespace game
