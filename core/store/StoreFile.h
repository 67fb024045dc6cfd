#pragma once
// The two-slot save file: slot A and slot B alternate, a preference flag names the slot written last,
// and the text is scrambled by a repeating-key XOR over its UTF-16 code units.
#include <optional>
#include <string>

namespace game {

class StoreFile {
public:
    static constexpr const char* StoreKey = "Store";
    static constexpr const char* PrefixA = "/A";
    static constexpr const char* PrefixB = "/B";
    // Slot files larger than this are refused unread.
    static constexpr size_t MaxFileBytes = 4u << 20;

    // Creates <persistent folder>/Store when missing and reads the slot flag.
    StoreFile(const std::string& fileName, const std::string& secret);

    // The unscrambled text of the slot written last; nothing when it is missing or unreadable.
    std::optional<std::string> Load() const;
    // The other slot: the save before the last one.
    std::optional<std::string> LoadPrevious() const;
    // After the last-written slot proved unreadable and the previous one was used: the next write goes
    // to the unreadable slot, so the good one is not overwritten.
    void KeepPrevious();

    // Scrambles and writes the next slot durably, then flips the flag. False, with the failure logged
    // and the flag left alone, when anything fails; the next save writes the same slot again.
    bool Save(const std::optional<std::string>& json);

    std::string Encrypt(const std::string& text) const { return Guess(text); }
    std::string Decrypt(const std::string& text) const { return Guess(text); }
    // The XOR pass; its own inverse. Without a key the text comes back unchanged.
    std::string Guess(const std::string& text) const;

    bool IsStoreA() const { return _isStoreA; }
    const std::string& StorePathA() const { return _storePathA; }
    const std::string& StorePathB() const { return _storePathB; }
    const std::string& FlagKey() const { return _flagKey; }

private:
    std::optional<std::string> ReadSlot(const std::string& path) const;

    std::optional<std::u16string> _secret;
    std::string _storePathA;
    std::string _storePathB;
    std::string _flagKey;
    // True when the next write goes to slot A (the last went to slot B).
    bool _isStoreA = true;
};

}  // namespace game
