// gtest_main provides main(); the harness and the other helpers of this folder are the library.
namespace gatebeat_test_support_anchor { int anchor = 0; }
