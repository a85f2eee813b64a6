// Running out of memory inside a library function ends the run: it is no
// failure of the function that a script could catch and go on from.
//
// This test program replaces the global allocation functions so that a test
// can make large allocations fail, as they fail when memory runs out.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "script/library/std_func.h"
#include "script/script_exec.h"

namespace {

std::atomic<std::size_t> fail_allocations_above{SIZE_MAX};

}  // namespace

// These are the program's allocation functions: what they hand out is
// malloc's, so free is the matching release (the compiler cannot know that
// when it sees a new-expression inlined into them).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (size > fail_allocations_above.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace tagpress {
namespace {

// While it lives, every allocation larger than `bytes` fails.
class TFailLargeAllocations {
 public:
  explicit TFailLargeAllocations(std::size_t bytes) { fail_allocations_above = bytes; }
  ~TFailLargeAllocations() { fail_allocations_above = SIZE_MAX; }
  TFailLargeAllocations(const TFailLargeAllocations&) = delete;
  TFailLargeAllocations& operator=(const TFailLargeAllocations&) = delete;
};

// StrRepeat('ab', 300000) asks for 600,002 bytes at once.
constexpr std::size_t kFailAbove = 512 * 1024;

TEST(OutOfMemory, PassesThroughTheLibrary) {
  TkxScriptVariants params;
  params.Add("1").SetValue(TkxValue::FromString("ab"));
  params.Add("2").SetValue(TkxValue::FromInteger(300000));
  TkxValue result;
  {
    TFailLargeAllocations fail(kFailAbove);
    EXPECT_THROW(StdFuncLib().CallFunction("StrRepeat", &params, result), std::bad_alloc);
  }
  // With memory to spare the same call succeeds.
  ASSERT_TRUE(StdFuncLib().CallFunction("StrRepeat", &params, result));
  EXPECT_EQ(result.StringValue().size(), 600002u);
}

TEST(OutOfMemory, EndsTheBracket) {
  TkxScriptExec exec;
  TFailLargeAllocations fail(kFailAbove);
  EXPECT_THROW(exec.Evaluate("Len(StrRepeat('ab',300000))"), std::bad_alloc);
}

}  // namespace
}  // namespace tagpress
