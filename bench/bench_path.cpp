// Path finding: a full grid scan, path queries beside Boost.Graph's astar_search on the same
// grids, and a frame of 100 walking, re-planning agents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/path/astar.h"
#include "platform/path/grid_graph.h"
#include "platform/path/path_agent.h"
#include "platform/path/path_grid.h"
#include "platform/physics/collider2d.h"
#include "support/bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
// Takes its copy by value, so sorting leaves the caller's samples in the order they were measured.
// An even count yields the upper of the two middle values: 200 samples give index 100, the 101st
// smallest. An empty set gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// 100 boxes of 1-8 units a side, a third of them turned, over a 256 × 256 grid of 0.5 units.
std::vector<ws::ObstacleShape> StationBoxes(const ws::GridGraph& g, uint32_t seed) {
  std::mt19937 rng(seed);
  ws::Rect b = g.bounds();
  // These are half extents, so 0.5 to 4 makes the sides 1 to 8 units. Centres are drawn over the
  // whole bounds, so a box near the border can hang over it.
  std::uniform_real_distribution<float> x(b.x, b.xMax()), y(b.y, b.yMax()), half(0.5f, 4.f), angle(0, 90);
  std::vector<ws::ObstacleShape> boxes;
  // Indices 0, 3, 6 and so on up to 99 are turned, which makes 34 of the 100.
  for (int i = 0; i < 100; ++i) boxes.push_back(ws::ObstacleShape::Box({x(rng), y(rng)}, {half(rng), half(rng)}, i % 3 == 0 ? angle(rng) : 0));
  return boxes;
}

// ---- Boost.Graph peer: the same cells and steps as an adjacency list ----
using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, float>>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// A vertex number is the cell index, so both searches take the same start and goal without a
// lookup table. Edges are directed, and a cell adds just its outgoing ones.
BoostGraph ToBoost(const ws::GridGraph& g) {
  BoostGraph bg(static_cast<size_t>(g.cellCount()));
  for (int i = 0; i < g.cellCount(); ++i) {
    ws::GridCell c = g.CellOf(i);
    // Bit d of connections says whether the step in direction d is open. Directions 0 to 3 cost 1
    // and directions 4 to 7 cost the square root of 2, so kDx and kDy must list the straight steps
    // first.
    for (int d = 0; d < 8; ++d)
      if (g.connections(i) & (1u << d))
        boost::add_edge(static_cast<size_t>(i), static_cast<size_t>(g.IndexOf({c.x + ws::GridGraph::kDx[d], c.y + ws::GridGraph::kDy[d]})),
                        d < 4 ? 1.0f : 1.41421356f, bg);
  }
  return bg;
}

// Thrown to leave astar_search at the goal. Without it the search goes on until its queue is
// empty, and would examine every cell that can be reached.
struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
  BoostVertex goal;
  // A pointer, because Boost takes the visitor by value: a plain member would count in a copy and
  // the total would be lost.
  long* examined;
  GoalVisitor(BoostVertex g, long* count) : goal(g), examined(count) {}
  // Boost calls this as a vertex leaves the queue, not when it is first seen. With a consistent
  // heuristic its distance is final by then, so stopping here still gives the cheapest cost. The
  // goal itself is counted before the throw.
  void examine_vertex(BoostVertex u, const BoostGraph&) const {
    ++*examined;
    if (u == goal) throw FoundGoal{};
  }
};
// The exact cost to the goal on an empty grid, so it never overestimates. With width 100 and goal
// 205 the goal lies at (5, 2); from vertex 0, dx is 5 and dy is 2, giving 5 + 2 - 0.586 * 2 =
// 5.83, the same as three straight and two diagonal steps.
class Octile : public boost::astar_heuristic<BoostGraph, float> {
 public:
  Octile(int width, BoostVertex goal) : w_(width), gx_(static_cast<int>(goal) % width), gy_(static_cast<int>(goal) / width) {}
  float operator()(BoostVertex v) const {
    float dx = static_cast<float>(std::abs(static_cast<int>(v) % w_ - gx_));
    float dy = static_cast<float>(std::abs(static_cast<int>(v) / w_ - gy_));
    return dx + dy + (1.41421356f - 2.f) * std::min(dx, dy);
  }

 private:
  int w_, gx_, gy_;
};

struct BoostSearch {
  // Held by reference, so the graph must outlive the search object.
  const BoostGraph& graph;
  int width;
  std::vector<BoostVertex> pred;
  std::vector<float> dist;
  // Adds up over runs until the caller sets it back to zero.
  long examined = 0;
  // The two maps are sized once, one entry per vertex, and reused by later runs; astar_search
  // initialises them itself at the start of a search.
  BoostSearch(const BoostGraph& g, int w) : graph(g), width(w), pred(boost::num_vertices(g)), dist(boost::num_vertices(g)) {}
  // The cost of the cheapest path, or -1.
  float Run(int start, int goal) {
    // Success arrives as the exception. dist belongs to this object rather than to the search, so
    // the goal's entry can still be read after the unwinding. A normal return means the queue ran
    // dry before the goal was reached.
    try {
      boost::astar_search(graph, static_cast<BoostVertex>(start), Octile(width, static_cast<BoostVertex>(goal)),
                          boost::predecessor_map(pred.data()).distance_map(dist.data()).visitor(GoalVisitor(static_cast<BoostVertex>(goal), &examined)));
    } catch (const FoundGoal&) {
      return dist[static_cast<size_t>(goal)];
    }
    return -1;
  }
};

// ---- Query grids: open, or 30 % random cells blocked; pairs from the largest open region ----
ws::GridGraph QueryGrid(int size, float density, uint32_t seed) {
  ws::GridGraph g(size, size, 1.0f);
  std::mt19937 rng(seed);
  std::bernoulli_distribution blocked(density);
  // The rectangle is ignored and the answer is drawn at random. The generator is captured by
  // reference so that it advances from one call to the next; density 0 blocks nothing.
  g.Scan([&](ws::Rect) { return blocked(rng); });
  return g;
}

// A flood fill over the open connections numbers the regions, then pairs are drawn from the cells
// of the largest. Drawing is with replacement, so a pair can repeat and its start can equal its
// goal. The grid needs at least one walkable cell.
std::vector<std::pair<int, int>> QueryPairs(const ws::GridGraph& g, int count, uint32_t seed) {
  // Label regions, keep the largest, so every pair has a path to find.
  std::vector<int> region(static_cast<size_t>(g.cellCount()), -1), stack;
  int best = -1, bestSize = 0, regions = 0;
  for (int s = 0; s < g.cellCount(); ++s) {
    if (!g.IsWalkable(s) || region[static_cast<size_t>(s)] >= 0) continue;
    int size = 0;
    stack.push_back(s);
    // Marked when pushed, not when popped: otherwise a cell with several open neighbours would
    // enter the stack more than once and be counted again in size.
    region[static_cast<size_t>(s)] = regions;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      ++size;
      ws::GridCell c = g.CellOf(i);
      for (int d = 0; d < 8; ++d) {
        if (!(g.connections(i) & (1u << d))) continue;
        int j = g.IndexOf({c.x + ws::GridGraph::kDx[d], c.y + ws::GridGraph::kDy[d]});
        if (region[static_cast<size_t>(j)] < 0) {
          region[static_cast<size_t>(j)] = regions;
          stack.push_back(j);
        }
      }
    }
    // The strict comparison keeps the first of several regions of equal size.
    if (size > bestSize) bestSize = size, best = regions;
    ++regions;
  }
  std::vector<int> cells;
  for (int i = 0; i < g.cellCount(); ++i)
    if (region[static_cast<size_t>(i)] == best) cells.push_back(i);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> pick(0, cells.size() - 1);
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < count; ++i) pairs.push_back({cells[pick(rng)], cells[pick(rng)]});
  return pairs;
}

struct QueryFigures {
  double searchUs, pathUs, boostUs;  // medians over the queries, then over the rounds
  double speedup;                    // Boost's time over ours, the median of the rounds' ratios
  int mismatches;
  double expanded, boostExamined;  // per query
};

// Runs the same 1000 pairs through the plain search, the smoothed path and Boost, and checks that
// the costs of the first and the last agree.
QueryFigures MeasureQueries(const ws::GridGraph& g) {
  // Each side runs all its queries in a pass of its own, so neither pays for the other's
  // cache footprint; the passes alternate over five rounds, so a busy moment of the machine
  // lands on one round rather than on one side.
  constexpr int kRounds = 5;
  auto pairs = QueryPairs(g, 1000, 2024);
  ws::AStar search(g);
  BoostGraph bg = ToBoost(g);
  BoostSearch boostSearch(bg, g.width());
  std::vector<int> cells;
  std::vector<ws::Vector2> path;
  std::vector<double> ours, smoothed, peer, roundOurs, roundSmoothed, roundPeer, ratios;
  std::vector<float> costs(pairs.size());
  long expanded = 0, examined = 0;
  int mismatches = 0;
  for (int round = 0; round < kRounds; ++round) {
    // Counters and samples start afresh in a round. The queries are the same each time, so the
    // counts left by the last round stand for one pass over the pairs, and dividing them by n
    // gives a figure per query.
    ours.clear(), smoothed.clear(), peer.clear();
    expanded = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      auto t0 = Clock::now();
      search.Search(pairs[i].first, pairs[i].second, cells);
      ours.push_back(Micros(Clock::now() - t0));
      // The search counts a straight step as kStraight; dividing by it brings the cost to Boost's
      // scale, where a straight step is 1.
      costs[i] = static_cast<float>(search.lastCost()) / ws::AStar::kStraight;
      expanded += search.lastExpanded();
    }
    for (auto [a, b] : pairs) {
      auto t0 = Clock::now();
      // The conversion from cell indices to world points lies inside the timed span, so it is part
      // of this figure.
      search.FindPath(g.CellCenter(g.CellOf(a)), g.CellCenter(g.CellOf(b)), path);
      smoothed.push_back(Micros(Clock::now() - t0));
    }
    boostSearch.examined = 0;
    mismatches = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      auto t0 = Clock::now();
      float peerCost = boostSearch.Run(pairs[i].first, pairs[i].second);
      peer.push_back(Micros(Clock::now() - t0));
      // The tolerance is a thousandth of the cost, but at least 0.001: costs of 50 may differ by
      // 0.05. The floor keeps it positive for a zero-length path and for the -1 of a failed
      // search.
      if (std::fabs(costs[i] - peerCost) > 1e-3f * std::max(1.f, peerCost)) ++mismatches;
    }
    examined = boostSearch.examined;
    roundOurs.push_back(Median(ours));
    roundSmoothed.push_back(Median(smoothed));
    roundPeer.push_back(Median(peer));
    // Both medians come from the same round, so a slowdown that covers the whole round largely
    // cancels out of the ratio.
    ratios.push_back(roundPeer.back() / roundOurs.back());
  }
  const double n = static_cast<double>(pairs.size());
  return {Median(roundOurs), Median(roundSmoothed), Median(roundPeer), Median(ratios), mismatches,
          static_cast<double>(expanded) / n, static_cast<double>(examined) / n};
}

// ---- Agents: walk to random points, pick a new one on arrival, and now and then change
// their mind without asking (the periodic re-plan takes that up) ----
class Wanderer : public ws::Component {
 public:
  // These pointers are not owned. The scene sets them, and area, right after adding the component,
  // and Update uses agent without a check.
  ws::PathAgent* agent = nullptr;
  std::mt19937* rng = nullptr;
  ws::Rect area;
  float changeIn = 2;
  void Update() override {
    // The timer runs while the agent walks, waits or has arrived, and restarts at 2 seconds at the
    // end of Update whichever branch ran.
    changeIn -= ws::Time::deltaTime();
    if (agent->reachedEndOfPath() || !agent->hasPath()) {
      // While a search is pending the destination is left alone; otherwise an agent still without
      // a path would pick again and ask again on every frame.
      if (!agent->pathPending()) {
        agent->destination = Pick();
        agent->SearchPath();
      }
    } else if (changeIn <= 0) {
      // No SearchPath here: the new destination waits for the agent's own periodic search.
      agent->destination = Pick();
    }
    if (changeIn <= 0) changeIn = 2;
  }
  // Draws from the whole area without looking at obstacles, so a destination can fall inside one.
  ws::Vector3 Pick() {
    std::uniform_real_distribution<float> x(area.x, area.xMax()), y(area.y, area.yMax());
    return {x(*rng), y(*rng), 0};
  }
};

class ListSource : public ws::ObstacleSource {
 public:
  std::vector<ws::ObstacleShape> shapes;
  // Ignores the rectangle and hands over the full list. It appends, so shapes already in the
  // output stay.
  void CollectObstacles(ws::Rect, std::vector<ws::ObstacleShape>& out) override {
    out.insert(out.end(), shapes.begin(), shapes.end());
  }
};

// The same 100 boxes as colliders on an obstacle layer, scanned through the physics queries.
double MeasureColliderScanMs() {
  ws::Engine e;
  e.RegisterScene("Station", [](ws::Engine& en, ws::Scene&) {
    auto* grid = en.CreateObject("Grid")->AddComponent<ws::PathGrid>();
    grid->width = 256;
    grid->height = 256;
    grid->cellSize = 0.5f;
    grid->clearance = 0.25f;
    // Bit 8 of the mask matches layer 8, which the decorations are given below.
    grid->obstacleLayers = 1u << 8;
    // The temporary graph just supplies the bounds. Its size and the seed are those of the direct
    // scan in main, so both measurements use the same boxes.
    for (const ws::ObstacleShape& s : StationBoxes(ws::GridGraph(256, 256, 0.5f), 1)) {
      ws::GameObject* g = en.CreateObject("Decoration");
      g->layer = 8;
      g->transform()->SetPosition({s.center.x, s.center.y, 0});
      g->transform()->SetEulerZ(s.angle);
      // The collider takes full sides where the shape holds halves, hence the doubling.
      g->AddComponent<ws::BoxCollider2D>()->SetSize(s.halfExtents * 2.0f);
    }
  });
  e.LoadScene("Station");
  e.StepFrames(2);
  // The pointer made in the scene callback is out of reach here, so the grid is fetched through
  // Instance once the scene has been loaded.
  ws::PathGrid* grid = ws::PathGrid::Instance;
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    auto t0 = Clock::now();
    grid->Scan();
    times.push_back(Micros(Clock::now() - t0) / 1000.0);
  }
  return Median(times);
}

struct AgentFigures {
  double meanMs, p99Ms, worstMs;
};

AgentFigures MeasureAgents() {
  ws::Engine e;
  std::mt19937 rng(99);
  ListSource decorations;
  e.RegisterScene("Station", [&rng, &decorations](ws::Engine& en, ws::Scene&) {
    auto* grid = en.CreateObject("Grid")->AddComponent<ws::PathGrid>();
    grid->width = 100;
    grid->height = 100;
    grid->cellSize = 0.5f;
    grid->clearance = 0.25f;
    grid->obstacleSource = &decorations;
    std::uniform_real_distribution<float> p(-22, 22), h(0.5f, 2.5f);
    // The boxes must be in the list before the Scan below, which makes the grid take them up
    // before the agents are created.
    for (int i = 0; i < 40; ++i) decorations.shapes.push_back(ws::ObstacleShape::Box({p(rng), p(rng)}, {h(rng), h(rng)}));
    grid->Scan();
    std::uniform_real_distribution<float> delay(0, 2);
    for (int i = 0; i < 100; ++i) {
      ws::GameObject* g = en.CreateObject("Customer");
      g->transform()->SetPosition({p(rng), p(rng), 0});
      auto* agent = g->AddComponent<ws::PathAgent>();
      agent->maxSpeed = 4;
      auto* w = g->AddComponent<Wanderer>();
      w->agent = agent;
      w->rng = &rng;
      w->area = grid->graph().bounds();
      // First timers spread over 0 to 2 seconds keep the 100 agents from changing their minds on
      // the same frame, which would pile the new searches into spikes.
      w->changeIn = delay(rng);
    }
  });
  e.LoadScene("Station");
  // These frames are not measured; they take the start of the scene, when all the agents need a
  // first path.
  e.StepFrames(60);
  constexpr int kFrames = 1200;
  std::vector<double> frames;
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = Clock::now();
    e.Step(1.0f / 60.0f);
    frames.push_back(Micros(Clock::now() - t0) / 1000.0);
  }
  double sum = 0;
  for (double f : frames) sum += f;
  std::sort(frames.begin(), frames.end());
  // The frames are sorted by now. Index 1200 * 99 / 100 = 1188 leaves 11 slower or equal frames
  // above it, and the last one is the worst.
  return {sum / kFrames, frames[kFrames * 99 / 100], frames.back()};
}

void BM_Scan256(benchmark::State& state) {
  ws::GridGraph g(256, 256, 0.5f);
  auto boxes = StationBoxes(g, 1);
  for (auto _ : state) g.Scan(boxes, 0.25f);
}
BENCHMARK(BM_Scan256)->Unit(benchmark::kMicrosecond);

void BM_Query100Open(benchmark::State& state) {
  ws::GridGraph g = QueryGrid(100, 0, 1);
  auto pairs = QueryPairs(g, 1000, 2024);
  ws::AStar search(g);
  std::vector<ws::Vector2> path;
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps round the 1000 pairs, since the library chooses how many iterations to run.
    auto [a, b] = pairs[i++ % pairs.size()];
    search.FindPath(g.CellCenter(g.CellOf(a)), g.CellCenter(g.CellOf(b)), path);
  }
}
BENCHMARK(BM_Query100Open)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Keeps log output from adding its own cost to the timings.
  ws::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  {
    ws::GridGraph g(256, 256, 0.5f);
    auto boxes = StationBoxes(g, 1);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
      auto t0 = Clock::now();
      g.Scan(boxes, 0.25f);
      times.push_back(Micros(Clock::now() - t0) / 1000.0);
    }
    ws::bench::Figure("path_scan_256x256_100_boxes", Median(times), "ms", "<=", 2);
    ws::bench::Figure("path_scan_256x256_100_box_colliders", MeasureColliderScanMs(), "ms", "<=", 2);
  }

  // On the open grids the tie-breaking between equal paths decides how much either side
  // expands, so the work per node is compared on the grids with obstacles, where both expand
  // about the same nodes; the open figure stands beside them.
  struct GridCase {
    const char* name;
    int size;
    float density;
  };
  for (GridCase c : {GridCase{"open_100", 100, 0}, GridCase{"obstacles30_100", 100, 0.3f}, GridCase{"open_256", 256, 0},
                     GridCase{"obstacles30_256", 256, 0.3f}}) {
    ws::GridGraph g = QueryGrid(c.size, c.density, 5);
    QueryFigures f = MeasureQueries(g);
    std::printf("path_%s: search %.2f us, smoothed path %.2f us, Boost astar_search %.2f us (medians of 1000, "
                "median of 5 rounds); %.1fx Boost, %.1fx with smoothing; %.0f nodes expanded (Boost %.0f)\n",
                c.name, f.searchUs, f.pathUs, f.boostUs, f.speedup, f.boostUs / f.pathUs, f.expanded, f.boostExamined);
    if (f.mismatches) std::printf("  %d of 1000 path costs differ from Boost's\n", f.mismatches);
    const std::string name = std::string("path_query_") + c.name;
    // The absolute limit applies to the open 100 grid alone, and to the smoothed path; the speedup
    // below compares the plain search.
    if (c.size == 100 && c.density == 0) ws::bench::Figure(name + "_median", f.pathUs, "us", "<=", 50);
    ws::bench::Figure(name + "_speedup_vs_boost", f.speedup, "x", ">=", 3);
    if (c.density > 0) ws::bench::Figure(name + "_expanded_vs_boost", f.expanded / f.boostExamined, "x", "<=", 1.05);
    ws::bench::Figure(name + "_cost_mismatches", f.mismatches, "queries", "<=", 0);
  }

  AgentFigures a = MeasureAgents();
  ws::bench::Figure("path_agents_100_frame_mean", a.meanMs, "ms", "<=", 0.5);
  ws::bench::Figure("path_agents_100_frame_p99", a.p99Ms, "ms", "<=", 0.5);
  // The worst frame is printed without a limit; the mean and the 99th percentile carry the limits.
  std::printf("path_agents_100: worst of 1200 frames %.3f ms\n", a.worstMs);
  benchmark::Shutdown();
  return 0;
}
