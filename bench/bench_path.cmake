# Boost.Graph's astar_search is the peer the path queries are measured against (header-only).
find_package(Boost REQUIRED)
target_link_libraries(${name} PRIVATE Boost::headers)
