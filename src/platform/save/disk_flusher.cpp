/*
 * Carries out queued disk flushes on one thread and collects their errors for whoever asks. Push
 * adds a job and wakes Run, which takes jobs from the front and works on each with the lock
 * released, so a slow disk does not hold up callers while the thread runs. One mutex guards the
 * queue, the flags and the failures; Drain waits until the queue is empty and no job is in hand.
 */
#include "platform/save/disk_flusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ws {
namespace fs = std::filesystem;

namespace {

// Syncs what `path` names now; a file or folder that is gone has nothing left to flush.
int SyncPath(const fs::path& path, int flags, std::string& message) {
  // A bare file name such as "a.json" has an empty parent path, so its folder is opened as ".".
  int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return 0;
    // The errno is copied before the message is built, because the string work could change it.
    int e = errno;
    message = "cannot open '" + path.string() + "' to flush it: " + std::strerror(e);
    return e;
  }
  int result = 0;
  if (::fsync(fd) != 0) {
    result = errno;
    message = "cannot flush '" + path.string() + "' to the disk: " + std::strerror(result);
  }
  ::close(fd);
  return result;
}

}  // namespace

DiskFlusher& DiskFlusher::Instance() {
  static DiskFlusher flusher;
  return flusher;
}

DiskFlusher::DiskFlusher() { pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); }

DiskFlusher::~DiskFlusher() {
  pthread_mutex_lock(&mutex_);
  stop_ = true;
  // The flag is copied under the lock, but the join comes after the unlock: Run needs the mutex to
  // finish, so joining with it held would deadlock.
  const bool running = running_;
  pthread_cond_signal(&work_);
  pthread_mutex_unlock(&mutex_);
  if (running) pthread_join(thread_, nullptr);  // the queue is emptied first
}

int DiskFlusher::SyncFolder(const fs::path& folder, std::string& message) { return SyncPath(folder, O_DIRECTORY, message); }

int DiskFlusher::Do(const Job& job, std::string& message) {
  // The new contents reach the disk before the old backup is replaced. If this flush fails, the
  // rename is skipped and the older backup stays.
  if (int e = SyncPath(job.file, O_NOFOLLOW, message)) return e;
  // Gone already when a later write moved it itself.
  if (!job.staged.empty() && ::rename(job.staged.c_str(), job.backup.c_str()) != 0 && errno != ENOENT) {
    int e = errno;
    message = "cannot keep '" + job.backup.string() + "' as the backup: " + std::strerror(e);
    return e;
  }
  // Renames live in the folder's entries, which flushing the file alone does not cover.
  return SyncFolder(job.file.parent_path(), message);
}

void DiskFlusher::Push(const fs::path& file, const fs::path& staged, const fs::path& backup) {
  pthread_mutex_lock(&mutex_);
  // A file still waiting keeps its place in the queue. One that Run has already taken is no longer
  // found here, so it is queued again.
  auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == file; });
  if (same == queue_.end()) queue_.push_back({file, staged, backup});
  else if (!staged.empty()) same->staged = staged, same->backup = backup;
  // A failed start leaves running_ false, so the next Push tries again.
  if (!running_ && pthread_create(&thread_, nullptr, &DiskFlusher::Main, this) == 0) running_ = true;
  if (!running_) {
    // No thread to be had: do it here rather than not at all.
    std::deque<Job> now;
    now.swap(queue_);
    pthread_mutex_unlock(&mutex_);
    for (const Job& job : now) {
      std::string message;
      if (int e = Do(job, message)) {
        pthread_mutex_lock(&mutex_);
        failures_.emplace_back(e, message);
        pthread_mutex_unlock(&mutex_);
      }
    }
    return;
  }
  pthread_cond_signal(&work_);
  pthread_mutex_unlock(&mutex_);
}

// An empty queue is not enough to stop waiting: Run removes a job before doing it, and busy_
// covers that last one.
void DiskFlusher::Drain() {
  pthread_mutex_lock(&mutex_);
  while (running_ && (!queue_.empty() || busy_)) pthread_cond_wait(&idle_, &mutex_);
  pthread_mutex_unlock(&mutex_);
}

std::vector<std::pair<int, std::string>> DiskFlusher::TakeFailures() {
  pthread_mutex_lock(&mutex_);
  std::vector<std::pair<int, std::string>> out;
  out.swap(failures_);
  pthread_mutex_unlock(&mutex_);
  return out;
}

void* DiskFlusher::Main(void* self) {
  static_cast<DiskFlusher*>(self)->Run();
  return nullptr;
}

void DiskFlusher::Run() {
  pthread_mutex_lock(&mutex_);
  while (true) {
    while (queue_.empty() && !stop_) pthread_cond_wait(&work_, &mutex_);
    if (queue_.empty()) break;  // stopping, and nothing is left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    pthread_mutex_unlock(&mutex_);
    std::string message;
    int e = Do(job, message);
    pthread_mutex_lock(&mutex_);
    // Recorded before busy_ is cleared under the same lock, so TakeFailures after Drain sees it.
    if (e) failures_.emplace_back(e, message);
    busy_ = false;
    if (queue_.empty()) pthread_cond_broadcast(&idle_);
  }
  pthread_mutex_unlock(&mutex_);
}

// Holding the mutex across the fork keeps the child from copying a half-changed queue.
void DiskFlusher::BeforeFork() { pthread_mutex_lock(&Instance().mutex_); }
void DiskFlusher::AfterForkInParent() { pthread_mutex_unlock(&Instance().mutex_); }
void DiskFlusher::AfterForkInChild() {
  DiskFlusher& f = Instance();
  f.mutex_ = PTHREAD_MUTEX_INITIALIZER;
  f.work_ = PTHREAD_COND_INITIALIZER;
  f.idle_ = PTHREAD_COND_INITIALIZER;
  f.running_ = false;
  f.busy_ = false;
  // What the parent had not flushed yet is still the parent's to flush.
  f.queue_.clear();
}

}  // namespace ws
