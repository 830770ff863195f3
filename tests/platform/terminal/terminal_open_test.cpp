/*
 * Starts the editor with --terminal where no terminal is attached and checks that it exits with
 * status 1, names the reason and writes no escape byte into the output.
 */
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

TEST(TerminalOpen, RefusesWithAReasonWhenThereIsNoTerminal) {
    testing_support::TempDir dir;
    // Standard input is /dev/null and output a pipe here.
    const testing_support::ProgramResult run = testing_support::runQuillan({"--terminal", "&"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("standard input and output are not a terminal"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "no terminal sequences written";
}

}  // namespace
