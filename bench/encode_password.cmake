# include() after add_subdirectory(password): builds tarv_bench_encode_password.
find_package(benchmark REQUIRED)
add_executable(tarv_bench_encode_password ${CMAKE_CURRENT_LIST_DIR}/encode_password.cpp)
target_link_libraries(tarv_bench_encode_password PRIVATE tarv_password_store benchmark::benchmark)
