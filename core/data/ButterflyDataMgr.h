#pragma once
// The butterfly collection's data; the activity rules build on it.

namespace game {

class ButterflyDataMgr {
public:
    // The main level number the activity starts from.
    void Init(int level) { _startLevel = level; }
    void Release() {}
    int StartLevel() const { return _startLevel; }

    int LevelChrysalisCount() const;
    int GetUnhatchedChrysalisCount() const;
    bool IsShowHatchGuide() const;
    void SetIsShowHatchGuide(bool shown);

private:
    int _startLevel = 0;
};

}  // namespace game
