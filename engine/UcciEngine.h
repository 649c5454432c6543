// The engine as a thread body: boot on "ucci", the idle command loop, and
// shut-down with "bye". Whoever starts it sets serverReadFD / serverWriteFD
// (PipeStruct.h) first and clears engine_force_exit.
//
// The engine's records are process-wide, so only one engine runs at a time;
// a second AIEngine call while one runs returns at once without a reply.
#pragma once

#include <atomic>
#include <cstddef>

#include "engine/PositionStruct.h"
#include "engine/Ucci.h"

// Set by the player when the engine does not answer "quit": the idle loop
// and a running search take it as "quit".
extern std::atomic<bool> engine_force_exit;

// Where data files come from. The game routes whole-file reads through its
// platform file utilities (which also decipher assets); without hooks the
// engine reads plain files.
struct EngineFileHooks {
  // Reads the whole data file `szName` into a buffer the callee allocates with
  // malloc; returns false when there is no such file. Called outside searches.
  bool (*lpfnReadWholeFile)(const char *szName, unsigned char **lppData, size_t *lpnSize);
  // The application's writable directory, ending in "/" (or empty for the
  // current directory).
  char szWritableDir[1024];
  // Receives the engine's trace lines (such as "path: ..."); may be null.
  void (*lpfnLog)(const char *szLine);
};

// Installs hooks; pass nullptr to return to plain file reads from the data
// directory (SetEngineDataDir) into the current directory.
void SetEngineFileHooks(const EngineFileHooks *lpHooks);
// Data directory for the plain file reader (default: current directory).
void SetEngineDataDir(const char *szDir);

int AIEngine();

// Steps of AIEngine, also used by tools and the fuzz target.
bool EngineBoot();  // after "ucci": tables, hash, defaults; false when the hash cannot be had
void EngineRunCommand(int nCommand, UcciCommStruct &ucs);
void EngineShutdown();

void BuildPos(PositionStruct &pos, const UcciCommStruct &ucs);
void PopLeaf(PositionStruct &pos);
// Answers "probe": from the hash table, and while idle also by a capture search.
void ProbeCommand(const UcciCommStruct &ucs, bool bIdle);
// Resolves a data file name to a readable path (copying it to the writable
// directory when needed); szPath holds nPathLen bytes. False when the path
// does not fit.
bool LocatePath(char *szPath, size_t nPathLen, const char *szName);

// The search budget of a "go time" command, in milliseconds.
void TimeBudget(int nTime, int nMovesToGo, int nIncrement, bool bPonderOption, int &nProper, int &nMax);
