// Fault injection in the SQLite manner: while a WriteFaults lives it is
// SQLite's default file system, passing everything to the real one except
// that, once armed with n, from the n-th write on (database and journal
// files alike, counted from 1) every write fails as on a full disk. A loop
// over n, until the operation under test needs fewer writes than n, meets
// every point a write can fail at; what was committed before must then read
// back intact.
#pragma once

#include <sqlite3.h>

#include <climits>

class WriteFaults {
 public:
  WriteFaults() {
    disarm();
    s_real = sqlite3_vfs_find(nullptr);
    _vfs = *s_real;
    _vfs.zName = "write-faults";
    _vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
    _vfs.xOpen = open;
    sqlite3_vfs_register(&_vfs, 1);
  }
  ~WriteFaults() {
    sqlite3_vfs_unregister(&_vfs);
    sqlite3_vfs_register(s_real, 1);
  }
  WriteFaults(const WriteFaults&) = delete;
  WriteFaults& operator=(const WriteFaults&) = delete;

  static void arm(int failFrom) {
    s_failFrom = failFrom;
    s_writes = 0;
  }
  static void disarm() { arm(INT_MAX); }
  // True when a write has failed since arm.
  static bool failed() { return s_writes >= s_failFrom; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the real file, in the bytes after this record
  };

  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* own = reinterpret_cast<File*>(file);
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    const int rc = s_real->xOpen(s_real, name, own->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    own->base.pMethods = own->real->pMethods != nullptr ? methods() : nullptr;
    return rc;
  }

  static const sqlite3_io_methods* methods() {
    static const sqlite3_io_methods m = {
        1,  // version 1: no shared memory, no memory mapping
        [](sqlite3_file* f) {
          const int rc = real(f)->pMethods->xClose(real(f));
          f->pMethods = nullptr;
          return rc;
        },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
          return real(f)->pMethods->xRead(real(f), data, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
          if (s_writes < s_failFrom) ++s_writes;
          if (s_writes >= s_failFrom) return SQLITE_FULL;
          return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        // No sync: power loss is not what these tests play, and each sync
        // costs a disk flush.
        [](sqlite3_file*, int) { return SQLITE_OK; },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr};
    return &m;
  }

  sqlite3_vfs _vfs;
  static inline sqlite3_vfs* s_real = nullptr;
  static inline int s_failFrom = 0;
  static inline int s_writes = 0;
};
