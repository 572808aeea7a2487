// The portable form of a thread's tag: each living thread has its own copy of the variable, so
// no two of them share its address.
#include "platform/thread_tag.h"

namespace sys {
namespace {

thread_local const char tagOfThisThread = 0;

}  // namespace

ThreadTag CurrentThreadTagByVariable() { return reinterpret_cast<ThreadTag>(&tagOfThisThread); }

}  // namespace sys
