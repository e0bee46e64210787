/*
 * Writes each line to standard error while echo is on, then passes it to the sinks in the order
 * they were added. The sinks, the next id and the echo flag sit in one state built on first use. A
 * LogCapture is a sink for as long as it lives.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <utility>

namespace ws {
namespace {
struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int next = 1;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  for (auto& [id, sink] : s.sinks) sink(level, message);
}
int Log::AddSink(Sink sink) {
  auto& s = State();
  s.sinks.emplace_back(s.next, std::move(sink));
  return s.next++;
}
void Log::RemoveSink(int id) {
  auto& v = State().sinks;
  std::erase_if(v, [id](auto& p) { return p.first == id; });
}
void Log::SetEcho(bool echo) { State().echo = echo; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor has to remove it.
  id_ = Log::AddSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view f) const { return Count(f) > 0; }
size_t LogCapture::Count(std::string_view f) const {
  size_t n = 0;
  // Adds one per matching line, however often the fragment occurs in it.
  for (auto& l : lines) n += l.find(f) != std::string::npos;
  return n;
}

}  // namespace ws
