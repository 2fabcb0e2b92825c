// Splitting a saying into its line list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"
#include "runtime.h"
#include "split_saying.h"

namespace {

// The lines are copies, so they outlive the freed nodes and a later reuse of the buffer. The count
// is kept as the splitter reported it, apart from lines.size(), so that the two can be checked
// against each other.
struct SplitResult {
    std::vector<std::string> lines;
    std::int16_t count;
};

// Splits, reads the list back and frees it.
SplitResult split(const char* saying, line_buffer& buffer) {
    line_node* head = reinterpret_cast<line_node*>(0x1);   // garbage the splitter must overwrite
    // No split can give a negative count, so one left unwritten shows up in the result.
    std::int16_t count = -7;
    split_saying(saying, &head, &count, buffer);
    SplitResult result{{}, count};
    while (head) {
        result.lines.emplace_back(head->text);
        // A node's text must point into the caller's buffer, neither into the saying nor into the
        // node's own block.
        EXPECT_GE(head->text, buffer.data());
        EXPECT_LT(head->text, buffer.data() + buffer.size());
        line_node* next = head->next;
        pc::free(head);
        head = next;
    }
    return result;
}

struct SplitCase {
    const char* saying;
    std::vector<std::string> lines;
};

class SplitSaying : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSaying, GivesOneNodePerLineInTextOrder) {
    line_buffer buffer{};
    const auto result = split(GetParam().saying, buffer);
    EXPECT_EQ(result.lines, GetParam().lines);
    EXPECT_EQ(result.count, static_cast<std::int16_t>(GetParam().lines.size()));
}

// A newline separates lines and does not end them: one at either end adds an empty line, and an
// empty saying is one empty line with a count of 1.
INSTANTIATE_TEST_SUITE_P(Cases, SplitSaying, testing::Values(
    SplitCase{"IF ANYTHING CAN GO WRONG,\nIT WILL.", {"IF ANYTHING CAN GO WRONG,", "IT WILL."}},
    SplitCase{"IT WORKS BETTER IF YOU PLUG IT IN.", {"IT WORKS BETTER IF YOU PLUG IT IN."}},
    SplitCase{"a\nb\nc\nd\ne", {"a", "b", "c", "d", "e"}},
    SplitCase{"trailing   \n  spaces stay ", {"trailing   ", "  spaces stay "}},
    SplitCase{"two\n\nnewlines", {"two", "", "newlines"}},
    SplitCase{"ends in newline\n", {"ends in newline", ""}},
    SplitCase{"\nstarts with one", {"", "starts with one"}},
    SplitCase{"", {""}}));

// The long text's remains still lie in the buffer behind the short one; the splitter must stop at
// the new terminator and not run on into them.
TEST(SplitSayingBuffer, AShortSayingAfterALongOneGivesOnlyItsOwnLines) {
    line_buffer buffer{};
    split("a rather long first saying\nwith a second line\nand a third", buffer);
    EXPECT_EQ(split("short", buffer).lines, std::vector<std::string>{"short"});
}

// Splitting twice matters: terminators written over the newlines of the source would also change
// what the second call sees.
TEST(SplitSayingBuffer, TheSayingItselfIsNeverWritten) {
    line_buffer buffer{};
    static const char saying[] = "one\ntwo";
    split(saying, buffer);
    split(saying, buffer);
    EXPECT_STREQ(saying, "one\ntwo");
}

// One byte of the buffer is left for the terminating zero. The newline and "last" lie beyond the
// cut, so no second node appears.
TEST(SplitSayingBuffer, ASayingLongerThanTheBufferIsCutAtItsEnd) {
    line_buffer buffer{};
    const std::string huge(5000, 'x');
    const auto result = split((huge + "\nlast").c_str(), buffer);
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].size(), LINE_BUFFER_SIZE - 1);
}

// The limit is one byte short of three blocks: two nodes fit, and a third would fit only if blocks
// were smaller than LINE_NODE_BLOCK. The count must then give the nodes made, 2, and not the four
// lines in the text.
TEST(SplitSayingHeap, EachNodeIsA200ByteBlockAndAFullHeapEndsTheListEarly) {
    line_buffer buffer{};
    const auto in_use = pc::heap_use().blocks;
    // Room for exactly two nodes.
    pc::set_heap_limit(2 * LINE_NODE_BLOCK + LINE_NODE_BLOCK - 1 + 0);
    const auto two = split("one\ntwo\nthree\nfour", buffer);
    pc::set_heap_limit(0);
    // With no room at all the head must still be set to null, or split() would follow its garbage
    // pointer.
    const auto none = split("one\ntwo", buffer);
    // The limit belongs to the shared heap, so it is lifted again before any other test allocates.
    pc::set_heap_limit(SIZE_MAX);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(two.count, 2);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(pc::heap_use().blocks, in_use);
}

}  // namespace
