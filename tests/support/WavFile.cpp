// Test media files. The WAV is the canonical 44-byte RIFF header followed by
// little-endian samples, the one layout every WAV reader accepts.
#include "WavFile.h"

#include <windows.h>

#include <cmath>
#include <cstdint>

namespace {

// The path is built once and kept, and ends in a backslash so that callers can append a bare file
// name. CreateDirectoryW runs on each call; when the folder exists it just fails, and the result
// is not looked at.
std::wstring folder() {
  static std::wstring made;
  if (made.empty()) {
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    made = std::wstring(temp, length) + L"quilm-media-" + std::to_wstring(GetCurrentProcessId()) +
           L"\\";
  }
  // Made again after removeTestMediaFolder, for a later suite of the same
  // process.
  CreateDirectoryW(made.c_str(), nullptr);
  return made;
}

// Low byte first whatever the host's byte order: 0x1234 is appended as 34 12.
void put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void put32(std::string& out, uint32_t value) {
  put16(out, static_cast<uint16_t>(value & 0xFFFF));
  put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::wstring testMediaPath(const std::wstring& name) { return folder() + name; }

// Goes one level deep: a subfolder is removed only if it is already empty, and one that is not
// keeps the base folder in place too.
void removeTestMediaFolder() {
  std::wstring base = folder();
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((base + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      // In a do-while, continue jumps to the condition, so FindNextFileW still moves the search
      // on.
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryW((base + name).c_str());
      } else {
        DeleteFileW((base + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    // The open search holds the folder, so it is closed before the folder itself is removed.
    FindClose(search);
  }
  RemoveDirectoryW(base.c_str());
}

// CREATE_ALWAYS empties an existing file first, so no old bytes remain after a shorter text.
bool writeFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A short write counts as failure too.
  return wrote && written == bytes.size();
}

bool writeWav(const std::wstring& path, double seconds, unsigned sampleRate, double toneHz) {
  // The fraction is dropped: 0.5 seconds at 22050 gives 11025 samples and 22050 data bytes.
  const uint32_t samples = static_cast<uint32_t>(seconds * sampleRate);
  const uint32_t dataBytes = samples * 2;
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
  put32(wav, 36 + dataBytes);
  wav += "WAVEfmt ";
  put32(wav, 16);  // size of the format chunk
  put16(wav, 1);   // PCM
  put16(wav, 1);   // mono
  put32(wav, sampleRate);
  put32(wav, sampleRate * 2);  // bytes per second
  put16(wav, 2);               // bytes per frame
  put16(wav, 16);              // bits per sample
  wav += "data";
  put32(wav, dataBytes);
  const double step = 2.0 * 3.14159265358979323846 * toneHz / sampleRate;
  for (uint32_t i = 0; i < samples; ++i) {
    // The peak is 8000 of 32767. Negative samples keep their two's complement bits through the
    // casts: -8000 becomes 0xE0C0, written C0 E0.
    put16(wav,
          static_cast<uint16_t>(static_cast<int16_t>(std::lround(8000.0 * std::sin(step * i)))));
  }
  return writeFileBytes(path, wav);
}

std::string ansiPath(const std::wstring& path) {
  BOOL lossy = FALSE;
  // This call only measures; the length -1 makes size count the terminating NUL, which the resize
  // below takes off again.
  int size = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return "";
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size) - 1);
  return out;
}
