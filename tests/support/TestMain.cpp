#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The engine runs worker threads (the file writer, start-up work): a death
    // test forked beside them can hang on a lock a worker held, so every death
    // test starts a fresh process instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
