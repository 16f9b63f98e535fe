// The glyph the platform draws a caption's close box with: "r" of the
// Marlett font. Where the font is missing (Wine without its own fonts), the
// letter r itself appears in the About box's caption; with it, a cross.
// Read from the font as the caption draws it, not from a screenshot.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSide = 48;

struct Glyph {
  bool ink[kSide][kSide] = {};
  int count = 0;
};

// Marlett's "r" drawn black on white, one bool a pixel.
Glyph drawCloseGlyph(char* face, int faceSize) {
  Glyph glyph;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = kSide;
  format.bmiHeader.biHeight = -kSide;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HFONT font = CreateFontA(-(kSide - 8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                           DEFAULT_PITCH, "Marlett");
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, font);
  std::memset(bits, 0xFF, kSide * kSide * 4);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 4, 4, "r", 1);
  GdiFlush();
  GetTextFaceA(dc, faceSize, face);
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if ((pixels[y * kSide + x] & 0xFFFFFF) == 0) {
        glyph.ink[y][x] = true;
        ++glyph.count;
      }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return glyph;
}

TEST(CaptionGlyph, TheCloseBoxIsACrossNotTheLetterR) {
  char face[LF_FACESIZE] = {};
  const Glyph glyph = drawCloseGlyph(face, sizeof face);
  EXPECT_STREQ(face, "Marlett") << "scripts/setup installs fonts-wine";
  ASSERT_GT(glyph.count, 20);

  // A cross is the same mirrored left to right and top to bottom about its
  // own box; the letter r is neither.
  int left = kSide, right = -1, top = kSide, bottom = -1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (glyph.ink[y][x]) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  int sideways = 0, upDown = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (glyph.ink[y][x] != glyph.ink[y][left + right - x]) ++sideways;
      if (glyph.ink[y][x] != glyph.ink[top + bottom - y][x]) ++upDown;
    }
  EXPECT_LT(sideways, glyph.count / 10);
  EXPECT_LT(upDown, glyph.count / 10);
  // Its centre and the ends of both diagonals are inked.
  EXPECT_TRUE(glyph.ink[(top + bottom) / 2][(left + right) / 2]);
  EXPECT_TRUE(glyph.ink[top][left] || glyph.ink[top + 1][left + 1]);
  EXPECT_TRUE(glyph.ink[top][right] || glyph.ink[top + 1][right - 1]);
}

}  // namespace
