// Test media made by the tests themselves: a per-process temp folder for
// them, PCM tone WAV files, files of arbitrary bytes, and the ANSI form of a
// path for the player's byte-string interfaces. Nothing is downloaded.
#pragma once

#include <string>

// name inside this process's own temp folder (made on first use).
std::wstring testMediaPath(const std::wstring& name);
// Deletes the folder's files and the folder.
void removeTestMediaFolder();

// Writes exactly these bytes; false when the file could not be written.
bool writeFileBytes(const std::wstring& path, const std::string& bytes);
// A mono 16-bit PCM sine tone of the given length.
bool writeWav(const std::wstring& path, double seconds, unsigned sampleRate = 22050,
              double toneHz = 440.0);

// path in the ANSI code page; empty when some character has no ANSI form.
std::string ansiPath(const std::wstring& path);
