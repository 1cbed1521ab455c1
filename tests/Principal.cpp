// The main of the test programs: the start-up tables first, as the programs fill them, then the tests.

#include "runs/Session.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    vasterel::InitialiseProgramme();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
