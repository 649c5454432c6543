// Line-oriented reading and writing over two descriptors. Reads never block:
// the command loop polls. A line cut at a read boundary stays buffered until
// its newline arrives.
#pragma once

constexpr int LINE_INPUT_MAX_CHAR = 8192;

struct PipeStruct {
  int nInput, nOutput;
  int nReadEnd;  // bytes buffered
  char szBuffer[LINE_INPUT_MAX_CHAR];
  bool bEof;          // the read end was closed or failed
  bool bWriteFailed;  // the write end was closed or failed

  // Takes serverReadFD and serverWriteFD. Starting a child engine from a
  // path is not supported; a non-null path opens nothing and fails.
  bool Open(const char *szProcFile = nullptr);
  void Close();
  bool CheckInput() const;
  void ReadInput();
  bool GetBuffer(char *szLineStr);
  bool LineInput(char *szLineStr);  // szLineStr holds LINE_INPUT_MAX_CHAR bytes
  void LineOutput(const char *szLineStr);
};

// Descriptors the engine thread reads commands from and writes replies to;
// set by whoever starts the engine.
extern int serverReadFD;
extern int serverWriteFD;
extern PipeStruct pipeStd;
