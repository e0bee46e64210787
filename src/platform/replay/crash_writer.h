// CrashWriter: when the process dies of a fatal signal (a crash, a failed assertion), the
// armed recorder's recording is completed and written where it was meant to go, and standard
// error says where, before the signal takes its usual course. Only system calls that are safe
// in a signal handler run then; the path and the message are prepared when arming.
#pragma once

#include <filesystem>

namespace ws {

class SessionRecorder;

class CrashWriter {
 public:
  /// One recorder at a time; arming another replaces it.
  static void Arm(const SessionRecorder& recorder, const std::filesystem::path& path);
  /// Forgets `recorder` when it is the armed one.
  static void Disarm(const SessionRecorder* recorder);
  /// Writes now as the handler would, for tests; returns whether it wrote.
  static bool WriteNow(int signal);
};

}  // namespace ws
