target_link_libraries(test_app PRIVATE ws_app)
