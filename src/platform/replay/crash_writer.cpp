/*
 * Keeps one recorder's address in file-level state and, on a fatal signal, writes its encoded
 * bytes and a crash trailer to a path prepared beforehand. Arm fills the buffers, publishes the
 * pointer last and installs the handlers once; the handler and WriteNow share WriteArmed. Since
 * only the address is kept, a recorder must be disarmed before it is destroyed.
 */
#include "platform/replay/crash_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/replay/session_recorder.h"

namespace ws {
namespace {

const SessionRecorder* volatile g_armed = nullptr;
char g_path[4096];
char g_message[4400];
size_t g_messageSize = 0;
bool g_installed = false;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // write may take only part of the buffer, so the rest is offered again.
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

bool WriteArmed() {
  const SessionRecorder* r = g_armed;
  if (!r || r->finished()) return false;
  g_armed = nullptr;  // a second fault while writing must not come back here
  const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string& bytes = r->encoder().bytes();
  WriteAll(fd, bytes.data(), bytes.size());
  char trailer[64];
  WriteAll(fd, trailer, r->encoder().Trailer(RecordingEnd::Crashed, trailer, sizeof trailer));
  ::close(fd);
  WriteAll(STDERR_FILENO, g_message, g_messageSize);
  return true;
}

extern "C" void OnFatalSignal(int signal) {
  WriteArmed();
  // The usual course: the default action, as if we had never been here.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // The signal stays blocked while its handler runs, so the one raised below is delivered on
  // return and then meets the default action.
  sigaction(signal, &action, nullptr);
  ::raise(signal);
}

}  // namespace

void CrashWriter::Arm(const SessionRecorder& recorder, const std::filesystem::path& path) {
  const std::string p = path.string();
  // The count includes the terminating zero that open needs.
  if (p.size() + 1 > sizeof g_path) return;
  // Cleared while the buffers change, so that a signal in between finds nothing armed.
  g_armed = nullptr;
  std::memcpy(g_path, p.c_str(), p.size() + 1);
  const std::string message = "whistlestop: the game crashed; the recording of this run is in " + p + "\n";
  g_messageSize = std::min(message.size(), sizeof g_message);
  std::memcpy(g_message, message.data(), g_messageSize);
  g_armed = &recorder;
  if (g_installed) return;
  g_installed = true;
  for (int s : kSignals) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, nullptr);
  }
}

void CrashWriter::Disarm(const SessionRecorder* recorder) {
  // A late Disarm from a replaced recorder leaves the newer one armed.
  if (g_armed == recorder) g_armed = nullptr;
}

bool CrashWriter::WriteNow(int) { return WriteArmed(); }

}  // namespace ws
