/*
 * These tests pin down how a byte buffer behaves when it only views memory that belongs to someone
 * else, and when it owns its bytes. A table runs one operation per case on a fresh view and
 * compares the returned text, the buffer's later content and the viewed bytes. A separate test
 * moves owned bytes from one buffer into another that was showing a view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/CPDFBuffer.h"

namespace {

std::string Text(const CPDFBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A buffer that shows bytes it does not own, put through one operation: what
// the caller gets, what the buffer holds afterwards, and the shown bytes
// never change.
TEST(Buffer, ViewedBytesStayAsTheyAre) {
  struct Case {
    const char* name;
    // Returns the text as the caller sees it, taken before the buffer itself is looked at again.
    std::function<std::string(CPDFBuffer&)> operation;
    std::string got;
    std::string after;
  };
  const Case cases[] = {
      {"read", [](CPDFBuffer& b) { return Text(b); }, "q 1 w Q", "q 1 w Q"},
      {"write through Data",
       [](CPDFBuffer& b) {
         b.Data()[0] = 'Q';
         return Text(b);
       },
       "Q 1 w Q", "Q 1 w Q"},
      {"grow through Bytes",
       [](CPDFBuffer& b) {
         b.Bytes().push_back('\n');
         return Text(b.Bytes());
       },
       "q 1 w Q\n", "q 1 w Q\n"},
      {"detach", [](CPDFBuffer& b) { return Text(b.Detach()); }, "q 1 w Q", ""},
      {"take over",
       [](CPDFBuffer& b) {
         CPDFBuffer other;
         other.TakeFrom(b);
         return Text(other);
       },
       "q 1 w Q", ""},
      {"release",
       [](CPDFBuffer& b) {
         b.Release();
         return Text(b);
       },
       "", ""},
      {"assign",
       [](CPDFBuffer& b) {
         b.Assign({'x'});
         return Text(b);
       },
       "x", "x"},
  };
  for (const Case& c : cases) {
    // Declared before the buffer, so the viewed bytes outlive the view.
    const std::string file = "q 1 w Q";
    CPDFBuffer buffer;
    buffer.View(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    EXPECT_EQ(c.operation(buffer), c.got) << c.name;
    EXPECT_EQ(Text(buffer), c.after) << c.name;
    EXPECT_EQ(file, "q 1 w Q") << c.name;
  }
}

TEST(Buffer, TakeOverMovesOwnedBytes) {
  CPDFBuffer from;
  from.Assign({'a', 'b'});
  CPDFBuffer to;
  // The target starts with a view, which the takeover has to replace.
  to.View(reinterpret_cast<const uint8_t*>("z"), 1);
  to.TakeFrom(from);
  EXPECT_EQ(Text(to), "ab");
  EXPECT_EQ(from.Size(), 0u);
}

}  // namespace
