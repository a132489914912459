#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/StoreFormat.h"

namespace engine {

/// The player's persistent data: 32-bit integers, floats and strings by key, kept in an SQLite
/// file ("progress.sqlite" in the player's data folder for the process-wide store).
///
/// Writing: a write changes memory at once and reaches the file at the next `flush()`, which
/// writes every change since the previous flush in one transaction. Whenever the process dies,
/// the file holds the state of its last flush, never part of one. Reads see unflushed writes.
/// `close()` and the destructor flush too, so a normal exit keeps every write; a killed process
/// loses the writes after its last flush.
///
/// Types: a key holds one type at a time and a write of another type replaces it. Reading a key
/// as another type than it holds gives the default, as for a missing key. There is no conversion
/// on purpose: the game keeps its integers transformed, and such a number read as a string or
/// a float would be a plausible-looking wrong value.
///
/// Opening: the file is checked whole (SQLite's integrity check, the format marker, the table's
/// layout, every entry's type and checksum; a store of an earlier release, without checksums,
/// is read and then upgraded once). A file that is not a valid store (garbage, truncated, empty,
/// another program's database) is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" in the same folder
/// ("-2", "-3"... when that name is taken; its journal files go with it), with one warning
/// naming both files, and a fresh store starts. When the folder cannot be made, the store keeps
/// its values in memory for the session, with one warning. When the store cannot be written (a
/// read-only folder, file or file system, a full disk, a file SQLite cannot open for writing),
/// the saved file is read without a change on disk and the session goes on in memory from it,
/// with one warning that names the folder and says that progress will not be saved. One
/// process at a time writes a data folder: a second copy of the game waits a moment for it and
/// then goes on in the same way, saying that the game is already running with that folder.
///
/// Links and lost files: a symbolic link at the path is followed, and the file it leads to is
/// read and written (made, for a dangling link, when its folder is there; otherwise the session
/// goes on in memory with one warning). A store file removed while the game runs, alone or with
/// its folder, or replaced by another, is noticed at the next write: the store writes a new file
/// at the path from the values it holds, with one warning naming it.
///
/// File format, that of the store file and of `exportTo`: `StoreFormat`.
///
/// Nothing throws. Operations that can fail return a `Result<>` whose message names the file and
/// the fault. Main thread only.
class KeyValueStore {
public:
    using Entries = StoreFormat::Entries;
    /// Whether the entries of a file to import may replace the store; fails naming the value at
    /// fault. The engine cannot know what the game's values mean, so the game brings its own.
    using ImportCheck = std::function<Result<>(const Entries&)>;

    static constexpr const char* FILE_NAME = "progress.sqlite";
    /// Larger files are refused by `importFrom` before they are read: a store of the game's size
    /// is a few tens of kilobytes.
    static constexpr std::uint64_t MAX_IMPORT_SIZE = 64ull << 20;

    /// The process-wide store. On first use it opens FILE_NAME in `getDefaultDataDirectory()`,
    /// unless `setDataDirectory` came first; after `close()` the next use opens it again.
    static KeyValueStore& getInstance();
    /// Opens the process-wide store as FILE_NAME in `folder` (the `--data-dir DIR` option); an
    /// empty folder means `getDefaultDataDirectory()`. Fails as `open`.
    static Result<> setDataDirectory(const std::string& folder);
    /// Opens the process-wide store as FILE_NAME in `folder` (empty: the default folder) for
    /// reading only, as `openForReading`.
    static Result<> setDataDirectoryForReading(const std::string& folder);
    /// The player's data folder: $XDG_DATA_HOME/tavrino, or $HOME/.local/share/tavrino when
    /// XDG_DATA_HOME is unset or not absolute; empty when HOME is not absolute either.
    static std::string getDefaultDataDirectory();

    /// A store that is not open: it keeps its values in memory until `open`.
    KeyValueStore();
    /// A store opened at `path`, as `open` (its result is in `isPersistent`).
    explicit KeyValueStore(const std::string& path);
    /// Flushes and closes.
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Closes the current file (flushing it) and opens `path`, making its folder and a fresh
    /// store when they are missing; a relative path is taken from the current directory now.
    /// Fails only when the store has to keep its values in memory (already warned about), even
    /// when it read them from a file it cannot write; a damaged file moved aside is a success
    /// with a warning.
    Result<> open(const std::string& path);
    /// Closes the current file (flushing it) and reads the saved store at `path`, when there is
    /// a valid one, without ever writing: the session's writes stay in memory and no file or
    /// folder is made or changed, not even at `close()` (a level author's play of a level keeps
    /// no progress). Fails only when a file is there that cannot be read as a store; the session
    /// then starts empty.
    Result<> openForReading(const std::string& path);
    /// Flushes and closes the file; the store is then empty and not open.
    void close();
    /// Whether writes reach a file: false when not open or held in memory after a failed open.
    bool isPersistent() const;
    /// The absolute path the store was opened at (a symbolic link there is kept as it is);
    /// empty when not open.
    const std::string& getPath() const;
    /// The folder this store holds against other processes, where its file is (through the links
    /// at its path); empty when it writes no file.
    const std::string& getDataFolder() const;

    int getIntegerForKey(std::string_view key, int defaultValue) const;
    void setIntegerForKey(std::string_view key, int value);
    float getFloatForKey(std::string_view key, float defaultValue) const;
    void setFloatForKey(std::string_view key, float value);
    std::string getStringForKey(std::string_view key, const std::string& defaultValue) const;
    void setStringForKey(std::string_view key, std::string_view value);
    void deleteValueForKey(std::string_view key);

    /// Writes every change since the last flush to the file in one transaction. On failure the
    /// changes stay pending for the next flush (the first failure in a row is warned about).
    /// Fails when the store is held in memory. Inside a `Batch` it only notes that a flush was
    /// asked for; the batch's end writes.
    Result<> flush();

    /// Heard after each flush that leaves the file holding all the store holds, and after an
    /// import that replaced it; never while the store is held in memory. What is kept beside the
    /// store (the host's achievement record) follows it from there, so it is never ahead of it.
    /// One listener at a time; an empty one removes it.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

    /// Makes several writes durable together: while a batch lives, the store's flushes wait,
    /// and the end of the outermost batch writes everything since the last flush in one
    /// transaction (when any flush was asked for meanwhile). A process killed inside a batch
    /// therefore keeps none of its writes, never a part. Batches nest.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    /// Writes the whole store as it reads now, unflushed writes included, to a store file at
    /// `path`: through a temporary file in the same folder, synced and renamed over `path`, so
    /// that `path` holds either what it held before or the complete export.
    Result<> exportTo(const std::string& path) const;
    /// Replaces the whole store with the store file at `path` (as written by `exportTo`) and
    /// flushes it, in one transaction (a store held in memory keeps it for the session). The
    /// file is checked whole first, then by `check` when given; on any fault nothing changes,
    /// unflushed writes included. On success unflushed writes are dropped with the rest of the
    /// old store. A file of an earlier release is taken and written with checksums.
    Result<> importFrom(const std::string& path, const ImportCheck& check = {});

private:
    using Entry = StoreFormat::Entry;
    struct Connection;
    /// Which file a path leads to, whatever its name.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    const Entry* find(std::string_view key) const;
    void write(std::string_view key, Entry entry);
    /// Opens the file at path_ for writing, reading it whole first. The outer result fails when
    /// the file cannot be opened for writing (nothing is known then of its bytes), the inner one
    /// when it is no valid store.
    Result<Result<>> connect();
    /// Opens the store at path_ for writing, through the links there: makes its folder, and the
    /// file from the values held when it is missing or `isReplacing`, then connects. Failures
    /// warn and leave the store in memory; a store that is not `isReplacing` then reads what it
    /// can of the saved file.
    Result<> attach(bool isReplacing);
    /// Whether path_ still leads to the file the store has open.
    bool isFileInPlace() const;
    /// Writes a new file at path_ from the values held, for one that is gone, saying so once.
    Result<> replaceLostFile();
    Result<> keepInMemory(std::string message);
    Result<> writePending();
    Result<> openReadOnly(const std::string& reason);

    std::unique_ptr<Connection> connection_;
    Entries entries_;
    /// Keys written or deleted since the last successful flush.
    std::set<std::string, std::less<>> pending_;
    std::string path_;
    /// The file the store reads and writes: path_, or where the links at path_ lead.
    std::string file_;
    /// The file the connection has open, as it was when opened.
    FileIdentity fileIdentity_;
    /// The data folder this store holds against other processes, and its path.
    DataFolderLock folderLock_;
    std::string dataFolder_;
    /// The message `flush` gives while the store is held in memory.
    std::string memoryReason_;
    /// Whether `open` was called since construction or `close`, successfully or not.
    bool isOpened_ = false;
    bool isFlushFailing_ = false;
    /// How many batches are open, and whether a flush was asked for inside them.
    int batchDepth_ = 0;
    bool isFlushHeld_ = false;
    std::function<void()> flushListener_;
};

}  // namespace engine
