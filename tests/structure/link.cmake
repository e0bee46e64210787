# The layering check reads the tree and the layers the build declared, nothing else.
target_compile_definitions(test_structure PRIVATE WS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                  WS_LAYERS_FILE="${CMAKE_BINARY_DIR}/layers.txt")
