// Nothing here: gtest_main provides main(). This file keeps the support library non-empty
// until the harness lands.
namespace gatebeat_test_support_anchor { int anchor = 0; }
