/*
 * Tests ItemList, a list of texts kept either in adding order or sorted by ItemList::lessThan. Its
 * selected row follows its item as other rows come and go. A click handler runs when a program
 * call really changes the selection and on every pupil click. An ItemListObserver gets paired
 * before and after notices for inserts, removals and resets, plus single-row change and selection
 * notices. The list holds at most ItemList::MaxCount items, and reading outside it gives an empty
 * text.
 */
#include "core/itemlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Records what a view would be told, in order.
class RecordingObserver : public ItemListObserver {
public:
    // Each notice is stored as a short string, for example "+? 0-0" before row 0 is inserted and
    // "+ 0-0" after, so a test can compare the whole sequence in one check.
    std::vector<std::string> events;
    void aboutToInsert(int first, int last) override { add("+?", first, last); }
    void inserted(int first, int last) override { add("+", first, last); }
    void aboutToRemove(int first, int last) override { add("-?", first, last); }
    void removed(int first, int last) override { add("-", first, last); }
    void aboutToReset() override { events.push_back("reset?"); }
    void reset() override { events.push_back("reset"); }
    void changed(int row) override { events.push_back("changed " + std::to_string(row)); }
    void selectionChanged(int row) override { events.push_back("sel " + std::to_string(row)); }

private:
    // Writes a range notice as its marker, a space, then first-last.
    void add(const char* what, int first, int last) {
        events.push_back(std::string(what) + " " + std::to_string(first) + "-" +
                         std::to_string(last));
    }
};

QStringList items(const ItemList& list) {
    return list.toStringList();
}

TEST(ItemList, ReadingOutsideTheListGivesTheEmptyText) {
    ItemList list;
    list.add("a");
    // Positions past the end and negative ones, out to the 16-bit limits, all give an empty
    // QString instead of failing.
    for (int position : {1, 2, 32767, -1, -32768})
        EXPECT_EQ(list.item(position), QString()) << position;
    EXPECT_EQ(list.item(0), "a");
}

TEST(ItemList, UnsortedKeepsTheOrderOfAdding) {
    ItemList list;
    for (const char* text : {"b", "A", "c", "a"})
        list.add(text);
    EXPECT_EQ(items(list), QStringList({"b", "A", "c", "a"}));
}

// In one sorted-insertion case, name becomes the test's suffix, added is the order of one-by-one
// adding, and expected is the resulting order.
struct SortCase {
    const char* name;
    std::vector<const char*> added;
    QStringList expected;
};

class SortedInsertion : public testing::TestWithParam<SortCase> {};

TEST_P(SortedInsertion, PutsEachTextAtItsAlphabeticalPlace) {
    const SortCase& c = GetParam();
    ItemList list(Sorting::Sorted);
    for (const char* text : c.added)
        list.add(QString::fromUtf8(text));
    EXPECT_EQ(items(list), c.expected);

    // Adding all at once gives the same order, and so does any other order
    // of adding: the order never depends on history.
    ItemList bulk(Sorting::Sorted);
    QStringList reversed;
    for (auto it = c.added.rbegin(); it != c.added.rend(); ++it)
        reversed.append(QString::fromUtf8(*it));
    bulk.addMany(reversed);
    EXPECT_EQ(items(bulk), c.expected);
}

// Case is ignored, but texts differing only in case put upper case first. A prefix sorts before
// its extensions, an empty text sorts first, and duplicates are both kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedInsertion,
    testing::Values(SortCase{"latin_case_ignored",
                             {"nota bene", "De facto", "expressis verbis", "de jure"},
                             {"De facto", "de jure", "expressis verbis", "nota bene"}},
                    SortCase{"cyrillic_case_ignored",
                             {"човек търся", "Безделието", "благородството", "в пълен състав"},
                             {"Безделието", "благородството", "в пълен състав", "човек търся"}},
                    SortCase{"same_letters_other_case_fixed_order",
                             {"abc", "ABC", "Abc"},
                             {"ABC", "Abc", "abc"}},
                    SortCase{"cyrillic_other_case", {"да", "ДА", "Да"}, {"ДА", "Да", "да"}},
                    SortCase{"prefix_first",
                             {"in corpore sano", "in corpore", "in"},
                             {"in", "in corpore", "in corpore sano"}},
                    SortCase{"duplicates_and_empty", {"b", "", "b", "a"}, {"", "a", "b", "b"}}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

// Texts drawn from letters that fold in different ways (ASCII of both cases,
// Cyrillic, a letter outside the BMP, U+FFFF, a NUL), many sharing a long
// beginning and many equal: adding them all at once orders them as sorting
// one by one with lessThan does. The ASCII-only round has no letter whose
// folding is checked afterwards, so its order comes from the fast sort alone.
TEST(ItemList, AddingManyOrdersAsLessThanDoes) {
    const QStringList ascii = {"a", "A", "b", "z", "Z", "0", "9", " ", QString(QChar(0))};
    const QStringList all = ascii + QStringList{"я", "Я", "ж", QString::fromUcs4(U"\U0001F600"),
                                                QString(QChar(0xFFFF))};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    // Two letter sets times two beginnings make four rounds of 2000 texts each.
    for (const QStringList& letters : {ascii, all}) {
        for (const QString& beginning : {QString(), QStringLiteral("left 0")}) {
            QStringList texts;
            for (int i = 0; i < 2000; ++i) {
                // About one text in eight drops the beginning, and each then gets 0 to 5 random
                // letters, so equal texts and shared prefixes are common.
                QString text = random() % 8 == 0 ? QString() : beginning;
                for (auto n = random() % 6; n > 0; --n)
                    text += letters[static_cast<qsizetype>(random() % letters.size())];
                texts.append(text);
            }
            std::vector<QString> expected(texts.begin(), texts.end());
            // stable_sort keeps texts that lessThan treats as equivalent in their input order, so
            // addMany must keep that order as well.
            std::stable_sort(expected.begin(), expected.end(), &ItemList::lessThan);
            ItemList list(Sorting::Sorted);
            list.addMany(texts);
            EXPECT_EQ(items(list), QStringList(expected.begin(), expected.end()))
                << letters.size() << " letters, beginning " << beginning.toStdString();
        }
    }
}

// Trace: b,d,f with d at 1; adding a gives a,b,d,f with d at 2; adding e gives a,b,d,e,f with d
// still at 2. Removing row 0 moves d to 1, later inserts and removals keep pointing at d, and
// removing d itself leaves no selection (-1).
TEST(ItemList, SelectionStaysOnItsItem) {
    ItemList list(Sorting::Sorted);
    list.addMany({"b", "d", "f"});
    list.setSelected(1); // "d"
    list.add("a");
    EXPECT_EQ(list.selected(), 2);
    list.add("e");
    EXPECT_EQ(list.selected(), 2);
    list.removeAt(0);
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(list.item(list.selected()), "d");
    list.addMany({"c", "c", "z"});
    EXPECT_EQ(list.item(list.selected()), "d");
    list.removeAt(list.count() - 1);
    EXPECT_EQ(list.item(list.selected()), "d");
    list.removeAt(list.selected());
    EXPECT_EQ(list.selected(), -1);
}

// setSelected raises the handler only when the row moves to another valid row. Repeating the same
// row or passing one outside 0..count-1 does nothing.
TEST(ItemList, OnlyARealChangeByProgramRaisesTheClickHandling) {
    ItemList list;
    list.addMany({"a", "b", "c"});
    int clicks = 0;
    list.setClickHandler([&] { ++clicks; });

    list.setSelected(1);
    EXPECT_EQ(clicks, 1);
    list.setSelected(1);
    EXPECT_EQ(clicks, 1);
    list.setSelected(3);  // outside: ignored
    list.setSelected(-2); // outside: ignored
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(clicks, 1);

    // Adding, removing and clearing raise nothing, even when they move or
    // drop the selection.
    list.add("d");
    list.removeAt(0);
    list.removeAt(0);
    list.clear();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.selected(), -1);
}

// Unlike setSelected, click raises the handler even when the row is already selected, but a row
// past the end neither selects nor raises.
TEST(ItemList, APupilsClickRaisesTheHandlingEveryTime) {
    ItemList list;
    list.addMany({"a", "b"});
    int clicks = 0;
    list.setClickHandler([&] { ++clicks; });
    list.click(0);
    list.click(0);
    EXPECT_EQ(clicks, 2);
    list.click(5); // no such row
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.selected(), 0);
}

// Handlers run synchronously, so b's handler finishes inside a's. b setting a to its current row
// raises nothing, which stops the pair after one echo.
TEST(ItemList, ClickHandlingRunsNestedBeforeSetSelectedReturns) {
    ItemList a;
    ItemList b;
    a.addMany({"x", "y"});
    b.addMany({"x", "y"});
    std::vector<std::string> order;
    a.setClickHandler([&] {
        order.push_back("a in");
        b.setSelected(a.selected());
        order.push_back("a out");
    });
    b.setClickHandler([&] {
        order.push_back("b");
        a.setSelected(b.selected()); // already there: the echo ends here
    });
    a.setSelected(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a in", "b", "a out"}));
}

// Being sorted, "a" is inserted at row 0 ahead of "m", and selecting row 1 selects "m". setItem on
// row 0 sends a change notice, removeAt sends the before and after pair, and clear sends a reset
// pair rather than removals.
TEST(ItemList, TellsAViewRowByRow) {
    ItemList list(Sorting::Sorted);
    RecordingObserver view;
    list.setObserver(&view);
    list.add("m");
    list.add("a");
    list.setSelected(1);
    list.setItem(0, "b");
    list.setItem(0, "b"); // no change, no event
    list.removeAt(0);
    list.clear();
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"+? 0-0", "+ 0-0", "+? 0-0", "+ 0-0", "sel 1", "changed 0",
                                        "-? 0-0", "- 0-0", "reset?", "reset"}));
}

// addMany stops at MaxCount and drops the rest. add on a full list returns -1 and leaves the count
// as it is, yet the last row can still be selected.
TEST(ItemList, HoldsAtMost32767Items) {
    ItemList list;
    QStringList many;
    for (int i = 0; i < ItemList::MaxCount + 5; ++i)
        many.append(QString::number(i));
    list.addMany(many);
    EXPECT_EQ(list.count(), ItemList::MaxCount);
    EXPECT_EQ(list.add("more"), -1);
    EXPECT_EQ(list.count(), ItemList::MaxCount);
    list.setSelected(ItemList::MaxCount - 1);
    EXPECT_EQ(list.selected(), ItemList::MaxCount - 1);
}

} // namespace
