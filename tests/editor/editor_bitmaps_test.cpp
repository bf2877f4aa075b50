// The editor's bitmap list, as it hands it to the kit: each resource ID of
// the six bitmaps carries the committed file's bytes (compiled into the
// editor), and the kit draws that file; other IDs carry nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/vantrel_editor.h"
#include "editor/bitmaps.h"
#include "tests/artwork/bitmap_table.h"
#include "tests/gui/committed_bitmap.h"

namespace {

using vantrel::artwork_test::BitmapEntry;
using vantrel::artwork_test::kBitmaps;

TEST(EditorBitmaps, EachIdCarriesItsCommittedFile) {
    for (const BitmapEntry& b : kBitmaps) {
        const gui::BitmapResource mine = vantrel::editorBitmap(b.id);
        const gui::BitmapResource file = kit_test::committedBitmap(b.id);
        ASSERT_NE(file.data, nullptr) << b.file;
        EXPECT_EQ(mine.id, b.id);
        ASSERT_NE(mine.name, nullptr) << b.file;
        EXPECT_STREQ(mine.name, b.file);
        ASSERT_EQ(mine.size, file.size) << b.file;
        EXPECT_EQ(std::memcmp(mine.data, file.data, file.size), 0) << b.file;
        CBitmap* drawn = new CBitmap(mine);
        EXPECT_EQ(drawn->getWidth(), b.size.width) << b.file;
        EXPECT_EQ(drawn->getHeight(), b.size.height) << b.file;
        drawn->forget();
    }
}

TEST(EditorBitmaps, OtherIdsCarryNothing) {
    for (long id : {0L, 127L, 134L, 4242L, -128L}) {
        const gui::BitmapResource none = vantrel::editorBitmap(id);
        EXPECT_EQ(none.id, id);
        EXPECT_EQ(none.data, nullptr) << id;
        EXPECT_EQ(none.size, 0u) << id;
    }
}

// The size adaptors ask for before any editor exists is the one an editor
// has.
TEST(EditorBitmaps, TheWindowIsTheBackgroundsSize) {
    const CPoint size = VantrelEditor::windowSize();
    EXPECT_EQ(size, CPoint(kBitmaps[0].size.width, kBitmaps[0].size.height));
}

}  // namespace
