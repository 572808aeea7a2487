// The trace sink and who listens to the debugger output.
#include "platform/debug_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Exercises the process-wide trace sink: the tests install a callback, mostly with a Received as
// its context, send lines through DebugTrace and compare what was collected. The sink outlives a
// test body while the Received does not, so the fixture clears it after each test, before a later
// trace could reach a dead object.
struct Received {
  std::vector<std::string> lines;
};

void Collect(const char* line, void* context) {
  static_cast<Received*>(context)->lines.emplace_back(line);
}

// Changes the sink from inside its own call, so a plain lock held across the callback and taken
// again by SetTraceSink would hang here.
void CollectOnceThenLeave(const char* line, void* context) {
  Collect(line, context);
  sys::SetTraceSink(nullptr, nullptr);
}

class DebugOutputTest : public ::testing::Test {
protected:
  void TearDown() override { sys::SetTraceSink(nullptr, nullptr); }
};

TEST_F(DebugOutputTest, SinkReceivesEachLineWithItsContext) {
  Received received;
  sys::SetTraceSink(&Collect, &received);
  EXPECT_TRUE(sys::TraceListening());
  sys::DebugTrace("first line");
  sys::DebugTrace("second");
  EXPECT_EQ(received.lines, (std::vector<std::string>{"first line", "second"}));
}

TEST_F(DebugOutputTest, RemovedSinkHearsNothing) {
  Received received;
  sys::SetTraceSink(&Collect, &received);
  // The context stays non-null, so the null callback alone must switch the sink off.
  sys::SetTraceSink(nullptr, &received);
  sys::DebugTrace("unheard");
  EXPECT_TRUE(received.lines.empty());
}

TEST_F(DebugOutputTest, SinkMayRemoveItselfWhileCalled) {
  Received received;
  sys::SetTraceSink(&CollectOnceThenLeave, &received);
  sys::DebugTrace("one");
  sys::DebugTrace("two");
  EXPECT_EQ(received.lines, (std::vector<std::string>{"one"}));
}

TEST_F(DebugOutputTest, NobodyListensWithoutSinkOrTraceVariable) {
  const char* variable = std::getenv("ZAVO_TRACE");
  if (variable != nullptr && *variable != '\0') GTEST_SKIP() << "ZAVO_TRACE is set";
  EXPECT_FALSE(sys::TraceListening());
}

}  // namespace
