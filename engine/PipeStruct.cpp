/*
 * Splits incoming bytes into text lines and sends lines back. LineInput hands out a buffered line
 * first, and only without one does it poll, read once and look again, so commands arriving
 * together come out one per call. After bEof, buffered lines are still delivered; after
 * bWriteFailed, output is dropped until Open resets the state.
 */
#include "engine/PipeStruct.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int serverReadFD = 0;
int serverWriteFD = 1;
PipeStruct pipeStd;

bool PipeStruct::Open(const char *szProcFile) {
  nReadEnd = 0;
  bEof = bWriteFailed = false;
  if (szProcFile != nullptr) {
    nInput = nOutput = -1;
    return false;
  }
  nInput = serverReadFD;
  nOutput = serverWriteFD;
  return true;
}

void PipeStruct::Close() {
  if (nInput >= 0) close(nInput);
  // One descriptor may serve both directions, and it must be closed once.
  if (nOutput >= 0 && nOutput != nInput) close(nOutput);
  nInput = nOutput = -1;
}

bool PipeStruct::CheckInput() const {
  pollfd pfd{nInput, POLLIN, 0};
  int n;
  do { n = poll(&pfd, 1, 0); } while (n < 0 && errno == EINTR);
  // A hung-up or broken descriptor is "readable": the read reports the end.
  return n > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void PipeStruct::ReadInput() {
  ssize_t n;
  // Needs free space: a zero-byte request would return 0 and pass for the end of input. LineInput
  // keeps this by emptying a full buffer.
  do { n = read(nInput, szBuffer + nReadEnd, size_t(LINE_INPUT_MAX_CHAR - nReadEnd)); } while (n < 0 && errno == EINTR);
  if (n > 0) {
    nReadEnd += int(n);
  } else if (n == 0 || errno != EAGAIN) {
    bEof = true;
  }
}

bool PipeStruct::GetBuffer(char *szLineStr) {
  char *lpFeed = static_cast<char *>(std::memchr(szBuffer, '\n', size_t(nReadEnd)));
  if (lpFeed == nullptr) return false;
  int nLen = int(lpFeed - szBuffer);
  std::memcpy(szLineStr, szBuffer, size_t(nLen));
  szLineStr[nLen] = '\0';
  char *lpReturn = std::strchr(szLineStr, '\r');
  if (lpReturn != nullptr) *lpReturn = '\0';
  // With "go\r\nstop" buffered, nLen is 3, the caller gets "go", and 8 - 4 = 4 bytes move to the
  // front.
  nReadEnd -= nLen + 1;
  std::memmove(szBuffer, lpFeed + 1, size_t(nReadEnd));
  return true;
}

bool PipeStruct::LineInput(char *szLineStr) {
  if (GetBuffer(szLineStr)) return true;
  if (bEof || nInput < 0 || !CheckInput()) return false;
  ReadInput();
  if (GetBuffer(szLineStr)) return true;
  if (nReadEnd == LINE_INPUT_MAX_CHAR) {
    // A line longer than the buffer is cut; the last byte starts the next one.
    std::memcpy(szLineStr, szBuffer, LINE_INPUT_MAX_CHAR - 1);
    szLineStr[LINE_INPUT_MAX_CHAR - 1] = '\0';
    szBuffer[0] = szBuffer[LINE_INPUT_MAX_CHAR - 1];
    nReadEnd = 1;
    return true;
  }
  return false;
}

void PipeStruct::LineOutput(const char *szLineStr) {
  if (bWriteFailed || nOutput < 0) return;
  char szOut[LINE_INPUT_MAX_CHAR + 2];
  size_t nLen = std::strlen(szLineStr);
  if (nLen > LINE_INPUT_MAX_CHAR) nLen = LINE_INPUT_MAX_CHAR;
  std::memcpy(szOut, szLineStr, nLen);
  szOut[nLen++] = '\n';
  size_t nDone = 0;
  // write may accept only part of the line, so the rest is sent from nDone on.
  while (nDone < nLen) {
    ssize_t n = write(nOutput, szOut + nDone, nLen - nDone);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bWriteFailed = true;
      return;
    }
    nDone += size_t(n);
  }
}
