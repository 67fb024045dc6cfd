#pragma once
// The two-slot save file: slot A and slot B alternate, a preference flag names the slot written last,
// and the text is scrambled by a repeating-key XOR over its UTF-16 code units.
//
// A save is one durable write of one slot. The flag changes in the preference store at once but asks for
// no flush of its own, so on disk it may name the slot before the newest; the save count inside each slot
// tells the start which one is newer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class StoreFile {
public:
    static constexpr const char* StoreKey = "Store";
    static constexpr const char* PrefixA = "/A";
    static constexpr const char* PrefixB = "/B";
    // Slot files larger than this are refused unread.
    static constexpr size_t MaxFileBytes = 4u << 20;

    // What reading one slot found.
    struct SlotRead {
        enum class State { Missing, Unreadable, Read };
        State state = State::Missing;
        std::string text;   // the unscrambled text when Read
        std::string error;  // why, when Unreadable
    };

    // Creates <persistent folder>/Store when missing and reads the slot flag.
    StoreFile(const std::string& fileName, const std::string& secret);

    // The unscrambled text of the slot the flag names as written last; nothing when it is missing or
    // unreadable.
    std::optional<std::string> Load() const;
    // The other slot.
    std::optional<std::string> LoadPrevious() const;
    SlotRead ReadLatest() const { return ReadSlot(LatestPath()); }
    SlotRead ReadPrevious() const { return ReadSlot(PreviousPath()); }
    SlotRead ReadSlotAt(const std::string& path) const { return ReadSlot(path); }
    // The previous slot turned out to hold the save to keep (the latest was unreadable or older): the next
    // write goes to the latest one instead, so the kept save is not overwritten.
    void KeepPrevious();
    // Renames an unreadable slot beside the others ("AStoreData.unreadable-1", ...), so that no later save
    // replaces what could not be read. The name used, or nothing when it could not be moved.
    std::optional<std::string> KeepAside(const std::string& slotPath) const;

    // Slots moved aside earlier (by KeepAside), of both letters, in no particular order.
    std::vector<std::string> KeptAside() const;
    // Moves a slot kept aside back to the latest slot's name (free when nothing there read). False, logged,
    // when it cannot be moved.
    bool RestoreAsLatest(const std::string& keptPath) const;

    // Scrambles and writes the next slot durably, then sets the flag and flips. False, with the failure
    // logged (and in `error`) and nothing flipped, when anything fails; the next save writes the same slot
    // again.
    bool Save(std::optional<std::string> json, std::string* error = nullptr);

    // A short fingerprint of a key, kept beside the slot flag: it tells slots written with another key
    // from damaged ones. Salted and cut to 32 bits, so nothing of the key can be read back from it.
    static std::string SecretId(const std::string& secret);
    // The preference key of the fingerprint.
    std::string SecretIdKey() const { return SecretIdKeyFor(_flagKey); }
    static std::string SecretIdKeyFor(const std::string& flagKey) { return flagKey + "SecretId"; }
    static std::string FlagKeyFor(const std::string& fileName) { return StoreKey + fileName; }
    // The fingerprint of the key the slots were written with; empty when none was kept (older saves).
    std::string SavedSecretId() const;
    // The slots on disk were written with a key other than this one.
    bool WrittenWithOtherSecret() const;
    // Notes this key as the one the slots are written with.
    void RememberSecret() const;

    std::string Encrypt(const std::string& text) const { return Guess(text); }
    std::string Decrypt(const std::string& text) const { return Guess(text); }
    // The XOR pass; its own inverse. Without a key the text comes back unchanged.
    std::string Guess(const std::string& text) const;
    // The same pass over `text` in place, without a UTF-16 copy: the key's units are below 0x80, so each
    // character keeps its UTF-8 length and only its low seven bits change.
    void Scramble(std::string& text) const;

    bool IsStoreA() const { return _isStoreA; }
    const std::string& StorePathA() const { return _storePathA; }
    const std::string& StorePathB() const { return _storePathB; }
    const std::string& LatestPath() const { return _isStoreA ? _storePathB : _storePathA; }
    const std::string& PreviousPath() const { return _isStoreA ? _storePathA : _storePathB; }
    const std::string& FlagKey() const { return _flagKey; }

private:
    SlotRead ReadSlot(const std::string& path) const;

    std::vector<uint8_t> _secret;  // one 7-bit key unit per UTF-16 unit of the key; empty: no scrambling
    std::string _secretId;
    std::string _storePathA;
    std::string _storePathB;
    std::string _flagKey;
    // True when the next write goes to slot A (the last went to slot B).
    bool _isStoreA = true;
};

}  // namespace game
