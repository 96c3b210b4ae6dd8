// The player forwards operation i to slot i + 1 of the host's target with the
// same arguments and returns the target's answer unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "VexPDFImport.h"
#include "import/CPDFPlayer.h"
#include "import/CVektraPlayer.h"
#include "import/PDFHostOperations.h"

namespace {

// One operation list macro is expanded again and again here, so the enum, the names, the slot
// table, the recording target and the calls all share one order. The first test compares virtual
// table positions without making a call. The others send made-up arguments through a CVektraPlayer
// into a SlotTarget and look at what it recorded. The target is declared before the player that is
// given its address, so it outlives the player.
enum Operation : int {
#define NAME_ENUM(slot, name, params, args) k##name,
  VEXPDF_HOST_OPERATIONS(NAME_ENUM)
#undef NAME_ENUM
      kOperationCount
};

const char* const kNames[] = {
#define NAME_TEXT(slot, name, params, args) #name,
    VEXPDF_HOST_OPERATIONS(NAME_TEXT)
#undef NAME_TEXT
};

// The virtual slot a pointer to a virtual member function names. In the Itanium
// C++ ABI (Linux x86 and x86-64) such a pointer holds 1 + the byte offset of
// the slot in the virtual table.
template <class Pmf>
long VirtualSlot(Pmf pmf) {
  struct Representation {
    uintptr_t ptr;
    ptrdiff_t adjust;
  } representation;
  // Where member pointers have another size, the build stops here instead of the copy below taking
  // the wrong bytes.
  static_assert(sizeof(Pmf) == sizeof(Representation));
  std::memcpy(&representation, &pmf, sizeof representation);
  if ((representation.ptr & 1) == 0) return -1;  // not virtual
  // With 8-byte pointers, ptr 17 means byte offset 16, so slot 2.
  return static_cast<long>((representation.ptr - 1) / sizeof(void*));
}

TEST(PlayerTest, OperationsOccupyTheirSlots) {
  EXPECT_EQ(VirtualSlot(&IPDFImportTarget::Reserved), 0);
  std::vector<long> listSlots, playerSlots, targetSlots;
#define SLOTS(slot, name, params, args)                  \
  listSlots.push_back(slot);                             \
  playerSlots.push_back(VirtualSlot(&CPDFPlayer::name)); \
  targetSlots.push_back(VirtualSlot(&IPDFImportTarget::name));
  VEXPDF_HOST_OPERATIONS(SLOTS)
#undef SLOTS
  ASSERT_EQ(playerSlots.size(), 45u);
  // An operation listed at slot 5 must be slot 5 in the target but slot 4 in the player, which has
  // no Reserved entry in front.
  for (int i = 0; i < kOperationCount; ++i) {
    const auto at = static_cast<size_t>(i);
    EXPECT_EQ(targetSlots[at], listSlots[at]) << kNames[at];
    EXPECT_EQ(playerSlots[at], listSlots[at] - 1) << kNames[at];
  }
}

using Argument = std::variant<int32_t, double, const void*>;

Argument ToArgument(int32_t value) { return value; }
Argument ToArgument(double value) { return value; }
// Object pointers of other types convert to const void* and end up here, so they are compared by
// address, not by content.
Argument ToArgument(const void* value) { return value; }

// Records the slot of every call and its arguments, answering a set value.
class SlotTarget final : public IPDFImportTarget {
 public:
  struct Call {
    int slot;
    std::vector<Argument> arguments;
  };
  std::vector<Call> calls;
  int32_t answer = 1;
  int reservedCalls = 0;
  int32_t cancelWith = 0;  // written through the DeclareFonts cancel flag when non-zero

  void Reserved() override { ++reservedCalls; }
#define OVERRIDE(slot, name, params, args) \
  int32_t name params override { return Record(slot VEXPDF_HOST_THEN args); }
  VEXPDF_HOST_OPERATIONS(OVERRIDE)
#undef OVERRIDE

 private:
  // Overload resolution picks this one for int32_t* arguments and the empty template for the rest.
  // The flag must be writable when cancelWith is non-zero.
  void Cancel(int32_t* flag) {
    if (cancelWith != 0) *flag = cancelWith;
  }
  template <class T>
  void Cancel(T) {}
  template <class... Args>
  int32_t Record(int slot, Args... args) {
    (Cancel(args), ...);
    calls.push_back({slot, {ToArgument(args)...}});
    return answer;
  }
};

// Distinct argument values per parameter type and position.
struct ArgumentMaker {
  int position = 0;
  alignas(8) unsigned char storage[64] = {};
  int32_t Make(int32_t*) { return 1000 + position++; }
  double Make(double*) { return 0.25 + position++; }
  // The null argument only selects the overload: an int32_t* parameter arrives as int32_t** and
  // lands here, not in the int32_t version.
  template <class T>
  T* Make(T**) {
    return reinterpret_cast<T*>(storage + 8 * position++);
  }
};

template <class... Params>
std::tuple<Params...> MakeArguments(ArgumentMaker& maker, int32_t (CPDFPlayer::*)(Params...)) {
  // Braces evaluate left to right, so position follows the parameter order: int32_t, double and a
  // pointer give 1000, 1.25 and storage + 16.
  return std::tuple<Params...>{maker.Make(static_cast<Params*>(nullptr))...};
}

template <class... Params>
void CallAndCheck(int operation, int32_t (CPDFPlayer::*op)(Params...), int32_t answer) {
  SlotTarget target;
  target.answer = answer;
  CVektraPlayer player(&target);
  ArgumentMaker maker;
  std::tuple<Params...> arguments = MakeArguments(maker, op);
  CPDFPlayer& base = player;
  int32_t result = std::apply([&](auto... a) { return (base.*op)(a...); }, arguments);
  EXPECT_EQ(result, answer) << kNames[operation];
  ASSERT_EQ(target.calls.size(), 1u) << kNames[operation];
  EXPECT_EQ(target.calls[0].slot, operation + 1) << kNames[operation];
  std::vector<Argument> expected;
  std::apply([&](auto... a) { (expected.push_back(ToArgument(a)), ...); }, arguments);
  EXPECT_EQ(target.calls[0].arguments, expected) << kNames[operation];
  EXPECT_EQ(target.reservedCalls, 0);
}

TEST(PlayerTest, ForwardsEveryOperationToTheNextSlotWithItsArguments) {
  // 7 and -1 would show an answer narrowed to 0 or 1 on its way back.
  for (int32_t answer : {1, 7, -1}) {
#define CHECK_OP(slot, name, params, args) CallAndCheck(k##name, &CPDFPlayer::name, answer);
    VEXPDF_HOST_OPERATIONS(CHECK_OP)
#undef CHECK_OP
  }
}

TEST(PlayerTest, PassesRefusalBack) {
#define CHECK_REFUSAL(slot, name, params, args) CallAndCheck(k##name, &CPDFPlayer::name, 0);
  VEXPDF_HOST_OPERATIONS(CHECK_REFUSAL)
#undef CHECK_REFUSAL
}

TEST(PlayerTest, CancelFlagReachesTheCaller) {
  SlotTarget target;
  // A refused call must still deliver the flag, which the target writes through the caller's own
  // pointer.
  target.answer = 0;
  target.cancelWith = 1;
  CVektraPlayer player(&target);
  PDFFontInfo font{"Helvetica", PDFFontKindType1, 0, 0};
  int32_t cancel = 0;
  EXPECT_EQ(player.DeclareFonts(1, &font, &cancel), 0);
  EXPECT_EQ(cancel, 1);
}

}  // namespace
