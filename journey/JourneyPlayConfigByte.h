#pragma once
// Reader and writer of one family of journey level files: int32 count, then the records in the order their
// Fields list them, the whole file scrambled with the level-data key shared with the main levels.
//   JourneyPlayConfigCrumbsByte:   crumbs{k}.bytes,   SingleCrumbsPlayConfig records
//   JourneyPlayConfigInitialsByte: initials{k}.bytes, SingleInitialsPlayConfig records
// Reading is bounded: counts and lengths are checked against the bytes left before anything is allocated,
// and a file that ends early, or that holds more than its count announces, is taken as a whole or not at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ByteArray.h"
#include "journey/SingleCrumbsPlayConfig.h"
#include "journey/SingleInitialsPlayConfig.h"

namespace game {

template <class TRecord, class TWhole>
class JourneyPlayConfigByte {
public:
    using Record = TRecord;
    using Whole = TWhole;

    // "crumbs{k}.bytes" / "initials{k}.bytes".
    static std::string FileName(int fileId);
    // Whether a file name is one of this family's (the writer deletes nothing else).
    static bool IsFamilyFile(const std::string& name);

    // Loads the asset by path and reads it. A missing or damaged file is logged and leaves no records, so
    // nobody is served another file's levels under this file's name.
    bool LoadLevelConfig(const std::string& path);
    // Unscrambles `bytes` in place and parses them; false (logged, no records) when they are damaged. Every
    // record is checked here; its strings are built when it is first asked for (a level uses one record).
    bool Read(std::vector<uint8_t>& bytes);
    // Record `id` of the loaded file; none outside 0..count-1.
    const TRecord* GetLevelConfig(int id) const;
    int LevelsCount() const { return static_cast<int>(_whole.levels.size()); }
    void Clear();

    // Tool side.
    void SetWholeCrossConfig(TWhole config);
    const TWhole& GetWholeConfig() const;
    // Writes the held records into `dirPath` as files of 25; the last file holds the rest, written only when it
    // holds a record. Only this family's own files are removed from the folder first.
    bool Write(const std::string& dirPath);
    bool WriteFile(int beginIndex, int count, const std::string& dirPath);
    // The scrambled bytes of one file, as WriteFile stores them.
    std::vector<uint8_t> EncodeFile(int beginIndex, int count) const;

private:
    // Builds every record not built yet.
    void BuildAll() const;

    // Records not asked for yet are default records whose place in the file's bytes is in `_offsets`; a built
    // record has no offset left (npos).
    mutable TWhole _whole;
    mutable std::vector<size_t> _offsets;
    mutable ByteArray _bytes;
};

using JourneyPlayConfigCrumbsByte = JourneyPlayConfigByte<SingleCrumbsPlayConfig, WholeCrumbsPlayConfig>;
using JourneyPlayConfigInitialsByte = JourneyPlayConfigByte<SingleInitialsPlayConfig, WholeInitialsPlayConfig>;

extern template class JourneyPlayConfigByte<SingleCrumbsPlayConfig, WholeCrumbsPlayConfig>;
extern template class JourneyPlayConfigByte<SingleInitialsPlayConfig, WholeInitialsPlayConfig>;

}  // namespace game
