# The replay is measured through the game's own command line, run in this process.
target_link_libraries(bench_replay PRIVATE ws_app)
