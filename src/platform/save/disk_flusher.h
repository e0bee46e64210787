// The writer thread behind AtomicFile's background durability: it flushes written files and
// their folders to the disk (fsync) in the order they were handed over, so the main thread
// pays only for the write and the rename. A file handed over again before its turn is flushed
// once. Nothing here logs: failures are collected for the main thread to report.
#pragma once

#include <pthread.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ws {

class DiskFlusher {
 public:
  /// The process's one writer; its thread starts with the first file and is joined at exit,
  /// after the last flush.
  static DiskFlusher& Instance();

  void Push(const std::filesystem::path& file);
  /// Returns once every file handed over so far has been flushed.
  void Drain();
  std::vector<std::pair<int, std::string>> TakeFailures();

  /// Flushes one file and then its folder at once; 0 or the errno, with `message` set.
  static int SyncNow(const std::filesystem::path& file, std::string& message);
  static int SyncFolder(const std::filesystem::path& folder, std::string& message);

  ~DiskFlusher();
  DiskFlusher(const DiskFlusher&) = delete;
  DiskFlusher& operator=(const DiskFlusher&) = delete;

 private:
  DiskFlusher();
  static void* Main(void* self);
  void Run();
  // A forked child has none of the parent's threads: it starts afresh with its own.
  static void BeforeFork();
  static void AfterForkInParent();
  static void AfterForkInChild();

  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t work_ = PTHREAD_COND_INITIALIZER;
  pthread_cond_t idle_ = PTHREAD_COND_INITIALIZER;
  std::deque<std::filesystem::path> queue_;
  std::vector<std::pair<int, std::string>> failures_;
  bool busy_ = false;
  bool stop_ = false;
  bool running_ = false;
  pthread_t thread_{};
};

}  // namespace ws
