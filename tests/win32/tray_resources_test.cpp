// The compiled resources, read back from this test exe, which links the
// same resource object as the player: icon group 102, the menu "MENUPOPUP"
// and the dialog template "ABOUTBOX", all in Japanese (1041).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
static_assert(kJapanese == 1041);

// The bytes of one resource in the Japanese language, empty when missing.
std::string resourceBytes(LPCSTR type, LPCSTR name) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceExA(module, type, name, kJapanese);
  if (found == nullptr) return {};
  const void* data = LockResource(LoadResource(module, found));
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

#pragma pack(push, 2)
struct GroupIconHeader {
  WORD reserved, type, count;
};
struct GroupIconEntry {
  BYTE width, height, colorCount, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// Group 102: the 32 x 32 16-colour image, then 32-bit images with alpha at
// every size the tray and the About box ask for between 100 % and 200 %
// (28 and 56 px at 175 %).
TEST(Resources, IconGroup102HoldsTheSixteenColourImageAndOnePerSize) {
  struct Image {
    BYTE size, colourCount;
    WORD bitCount;
  };
  const Image expected[] = {{32, 16, 4}, {16, 0, 32}, {20, 0, 32}, {24, 0, 32}, {28, 0, 32},
                            {32, 0, 32}, {40, 0, 32}, {48, 0, 32}, {56, 0, 32}, {64, 0, 32}};
  std::string group = resourceBytes(RT_GROUP_ICON, MAKEINTRESOURCEA(102));
  constexpr size_t kCount = sizeof expected / sizeof expected[0];
  ASSERT_EQ(group.size(), sizeof(GroupIconHeader) + kCount * sizeof(GroupIconEntry));
  GroupIconHeader header;
  std::memcpy(&header, group.data(), sizeof header);
  EXPECT_EQ(header.type, 1);
  ASSERT_EQ(header.count, kCount);
  for (size_t i = 0; i < kCount; ++i) {
    const Image& want = expected[i];
    SCOPED_TRACE(std::to_string(want.size) + " px, " + std::to_string(want.bitCount) + " bits");
    GroupIconEntry entry;
    std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, want.size);
    EXPECT_EQ(entry.height, want.size);
    EXPECT_EQ(entry.colorCount, want.colourCount);
    EXPECT_EQ(entry.bitCount, want.bitCount);

    std::string image = resourceBytes(RT_ICON, MAKEINTRESOURCEA(entry.id));
    ASSERT_EQ(image.size(), entry.bytes);
    BITMAPINFOHEADER bitmap;
    ASSERT_GE(image.size(), sizeof bitmap);
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, want.size);
    EXPECT_EQ(bitmap.biHeight, 2 * want.size);  // the colour bitmap and its mask
    EXPECT_EQ(bitmap.biBitCount, want.bitCount);
    // Header, palette, pixels and the 1-bit mask, whose rows are whole DWORDs.
    const size_t palette = want.bitCount == 4 ? 16 * 4 : 0;
    const size_t maskRow = (want.size + 31) / 32 * 4;
    EXPECT_EQ(image.size(),
              40 + palette + want.size * want.size * want.bitCount / 8 + want.size * maskRow);
    if (want.bitCount == 32) {
      // Edge pixels blend into the taskbar: some alpha lies strictly between.
      size_t partial = 0;
      for (size_t p = 0; p < size_t{want.size} * want.size; ++p) {
        const auto alpha = static_cast<unsigned char>(image[40 + 4 * p + 3]);
        if (alpha != 0 && alpha != 255) ++partial;
      }
      EXPECT_GT(partial, 0u);
    }
  }
}

TEST(Resources, MenuPopupHoldsTheSevenEntriesInOrder) {
  ASSERT_FALSE(resourceBytes(RT_MENU, "MENUPOPUP").empty());
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), "MENUPOPUP");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 1);
  char text[64] = {};
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "MenuPopup");
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);

  struct Entry {
    const char* text;  // null for the separator
    UINT id;
  };
  const Entry expected[] = {{"Play", 32901}, {"Pause", 101}, {"Stop", 32900}, {"Close", 40001},
                            {nullptr, 0},    {"About", 303}, {"Exit", 106}};
  ASSERT_EQ(GetMenuItemCount(popup), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    char itemText[64] = {};
    item.dwTypeData = itemText;
    item.cch = sizeof itemText;
    ASSERT_TRUE(GetMenuItemInfoA(popup, i, TRUE, &item));
    EXPECT_EQ(item.hSubMenu, nullptr);
    if (expected[i].text == nullptr) {
      EXPECT_TRUE(item.fType & MFT_SEPARATOR);
    } else {
      EXPECT_FALSE(item.fType & MFT_SEPARATOR);
      EXPECT_STREQ(itemText, expected[i].text);
      EXPECT_EQ(item.wID, expected[i].id);
    }
  }
  DestroyMenu(menu);
}

// Reads the parts of a DLGTEMPLATE: fixed words, then strings or ordinals.
class TemplateReader {
 public:
  explicit TemplateReader(const std::string& bytes) : bytes_(bytes) {}
  template <typename T>
  T read() {
    T value{};
    if (at_ + sizeof value <= bytes_.size()) std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  // A string, or "#n" for an ordinal, or "" for an absent entry.
  std::string nameOrOrdinal() {
    WORD first = read<WORD>();
    if (first == 0xFFFF) return ordinal(read<WORD>());
    std::string text;
    for (WORD c = first; c != 0; c = read<WORD>()) text += static_cast<char>(c);
    return text;
  }
  static std::string ordinal(WORD number) {
    std::string text(1, '#');
    text += std::to_string(number);
    return text;
  }
  void alignToDword() { at_ = (at_ + 3) & ~size_t{3}; }
  bool inside() const { return at_ <= bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

TEST(Resources, AboutBoxTemplate) {
  std::string bytes = resourceBytes(RT_DIALOG, "ABOUTBOX");
  ASSERT_FALSE(bytes.empty());
  TemplateReader reader(bytes);
  EXPECT_EQ(reader.read<DWORD>(), 0x00C800C0u);  // modal frame, caption, system menu, set font
  EXPECT_EQ(reader.read<DWORD>(), 0u);
  ASSERT_EQ(reader.read<WORD>(), 5);
  reader.read<short>();
  reader.read<short>();
  EXPECT_EQ(reader.read<short>(), 192);
  EXPECT_EQ(reader.read<short>(), 42);
  EXPECT_EQ(reader.nameOrOrdinal(), "");  // no menu
  EXPECT_EQ(reader.nameOrOrdinal(), "");  // the dialog class
  EXPECT_EQ(reader.nameOrOrdinal(), "About Quilm Player");
  EXPECT_EQ(reader.read<WORD>(), 8);
  EXPECT_EQ(reader.nameOrOrdinal(), "MS Sans Serif");

  constexpr WORD kButton = 0x80, kStatic = 0x82;
  struct Control {
    const char* name;
    WORD classAtom;
    DWORD typeMask, type;  // (style & typeMask) == type
    DWORD required, forbidden;
    short x, y, cx, cy;
    WORD id;
    const char* text;  // null: any non-empty text of our own
  };
  const DWORD kChild = WS_CHILD | WS_VISIBLE;
  const Control expected[] = {
      {"version", kStatic, SS_TYPEMASK, SS_LEFT, kChild | SS_NOPREFIX, 0, 37, 7, 109, 8, 0xFFFF,
       "Quilm Player Version 0.10"},
      {"first credit", kStatic, SS_TYPEMASK, SS_LEFT, kChild, SS_NOPREFIX, 37, 17, 106, 8, 0xFFFF,
       nullptr},
      {"OK", kButton, BS_TYPEMASK, BS_DEFPUSHBUTTON, kChild | WS_TABSTOP, 0, 153, 8, 32, 14, IDOK,
       "OK"},
      {"second credit", kStatic, SS_TYPEMASK, SS_LEFT, kChild, SS_NOPREFIX, 37, 27, 110, 8, 0xFFFF,
       nullptr},
      {"icon", kStatic, SS_TYPEMASK, SS_ICON, kChild, 0, 7, 7, 20, 20, 102, "#102"},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(want.name);
    reader.alignToDword();
    DWORD style = reader.read<DWORD>();
    EXPECT_EQ(reader.read<DWORD>(), 0u);
    EXPECT_EQ(reader.read<short>(), want.x);
    EXPECT_EQ(reader.read<short>(), want.y);
    EXPECT_EQ(reader.read<short>(), want.cx);
    EXPECT_EQ(reader.read<short>(), want.cy);
    EXPECT_EQ(reader.read<WORD>(), want.id);
    EXPECT_EQ(reader.nameOrOrdinal(), TemplateReader::ordinal(want.classAtom));
    std::string text = reader.nameOrOrdinal();
    if (want.text) {
      EXPECT_EQ(text, want.text);
    } else {
      EXPECT_FALSE(text.empty());
    }
    EXPECT_EQ(reader.read<WORD>(), 0);  // no creation data
    EXPECT_EQ(style & want.typeMask, want.type);
    EXPECT_EQ(style & want.required, want.required);
    EXPECT_EQ(style & want.forbidden, 0u);
  }
  EXPECT_TRUE(reader.inside());
}

}  // namespace
