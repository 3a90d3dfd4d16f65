// Helpers of the DirectShow tests: the messages the stand-in posts and the picture shown over a
// window (the loudness of what plays is in MixerPeak.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/DirectShow/DirectShowWindowLink.h"
#include "Platform/Win32/Windows.h"
#include "tests/MixerPeak.h"
#include "tests/TestSupport.h"

namespace TestSupport {

constexpr DWORD kRed = 0xFF0000;
constexpr DWORD kGreen = 0x00FF00;
constexpr DWORD kBlue = 0x0000FF;

// Colours as 0xRRGGBB, each channel within 12.
inline bool NearColour(DWORD a, DWORD b) {
  for (int nShift = 0; nShift < 24; nShift += 8) {
    if (std::abs(static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF)) > 12) return false;
  }
  return true;
}

// The colour (0xRRGGBB) in the middle of a picture.
inline DWORD MiddleColour(const DirectShowVideoFrame& frame) {
  const size_t nMiddle = static_cast<size_t>(frame.lHeight / 2) * frame.lWidth + frame.lWidth / 2;
  return frame.pixels[nMiddle] & 0xFFFFFF;
}

// Waits until the picture shown over the window has the colour in its middle.
inline bool WaitForVideoColour(HWND hWnd, DWORD dwColour, DWORD dwMilliseconds = 5000) {
  DirectShowVideoFrame frame;
  return WaitUntil([&] {
    return DirectShowWindowLink::CopyVideoFrame(hWnd, frame) && NearColour(MiddleColour(frame), dwColour);
  }, dwMilliseconds);
}

// An AVI clip of flat 24-bit pictures, one per colour (0xRRGGBB) at nFramesPerSecond, with a
// sound track beside them: a 440 Hz mono tone of the given amplitude, 16-bit at 22050 Hz, as
// long as the pictures.
inline std::string AviClipWithTone(int nWidth, int nHeight, int nFramesPerSecond, const std::vector<uint32_t>& colours,
                                   int nAmplitude) {
  constexpr uint32_t kRate = 22050;
  const uint32_t nRowBytes = (static_cast<uint32_t>(nWidth) * 3 + 3) & ~3u;
  const uint32_t nPictureBytes = nRowBytes * static_cast<uint32_t>(nHeight);
  const uint32_t nSoundFrames = kRate / static_cast<uint32_t>(nFramesPerSecond);
  const uint32_t nPictures = static_cast<uint32_t>(colours.size());
  auto Put = [](std::string& out, uint32_t nValue, int nBytes) {
    for (int i = 0; i < nBytes; ++i) out += static_cast<char>((nValue >> (8 * i)) & 0xFF);
  };
  auto Chunk = [&](const char* szId, const std::string& body) {
    std::string out(szId, 4);
    Put(out, static_cast<uint32_t>(body.size()), 4);
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
  };
  auto List = [&](const char* szType, const std::string& body) { return Chunk("LIST", std::string(szType, 4) + body); };
  auto StreamHeader = [&](const char* szType, uint32_t nScale, uint32_t nRate, uint32_t nLength, uint32_t nSampleSize) {
    std::string body(szType, 4);
    body.append(4 + 4 + 2 + 2 + 4, '\0');  // handler, flags, priority, language, initial frames
    Put(body, nScale, 4);
    Put(body, nRate, 4);
    Put(body, 0, 4);  // start
    Put(body, nLength, 4);
    Put(body, 0, 4);  // suggested buffer size
    Put(body, 0xFFFFFFFF, 4);  // quality
    Put(body, nSampleSize, 4);
    body.append(8, '\0');  // frame rectangle
    return Chunk("strh", body);
  };
  std::string header;
  Put(header, 1000000 / static_cast<uint32_t>(nFramesPerSecond), 4);
  Put(header, 0, 4);
  Put(header, 0, 4);
  Put(header, 0x10, 4);  // has an index
  Put(header, nPictures, 4);
  Put(header, 0, 4);
  Put(header, 2, 4);
  Put(header, nPictureBytes, 4);
  Put(header, static_cast<uint32_t>(nWidth), 4);
  Put(header, static_cast<uint32_t>(nHeight), 4);
  header.append(16, '\0');
  std::string bitmap;
  for (const uint32_t nValue : {40u, static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight)}) Put(bitmap, nValue, 4);
  Put(bitmap, 1, 2);
  Put(bitmap, 24, 2);
  Put(bitmap, 0, 4);
  Put(bitmap, nPictureBytes, 4);
  bitmap.append(16, '\0');
  std::string wave;
  Put(wave, 1, 2);
  Put(wave, 1, 2);
  Put(wave, kRate, 4);
  Put(wave, kRate * 2, 4);
  Put(wave, 2, 2);
  Put(wave, 16, 2);
  Put(wave, 0, 2);
  const std::string strHeaders =
      List("hdrl", Chunk("avih", header) +
                       List("strl", StreamHeader("vids", 1, static_cast<uint32_t>(nFramesPerSecond), nPictures, 0) +
                                        Chunk("strf", bitmap)) +
                       List("strl", StreamHeader("auds", 2, kRate * 2, nSoundFrames * nPictures, 2) + Chunk("strf", wave)));
  std::string movi = "movi";
  std::string index;
  uint32_t nSoundFrame = 0;
  for (const uint32_t nColour : colours) {
    std::string picture;
    for (int y = 0; y < nHeight; ++y) {
      for (int x = 0; x < nWidth; ++x) {
        picture += static_cast<char>(nColour & 0xFF);
        picture += static_cast<char>((nColour >> 8) & 0xFF);
        picture += static_cast<char>((nColour >> 16) & 0xFF);
      }
      picture.append(nRowBytes - static_cast<uint32_t>(nWidth) * 3, '\0');
    }
    std::string sound;
    for (uint32_t i = 0; i < nSoundFrames; ++i, ++nSoundFrame) {
      const double dPhase = 2.0 * 3.14159265358979 * 440.0 * nSoundFrame / kRate;
      Put(sound, static_cast<uint32_t>(static_cast<int16_t>(std::lround(nAmplitude * std::sin(dPhase)))), 2);
    }
    for (const auto& [szId, body] : {std::pair<const char*, const std::string&>{"00db", picture}, {"01wb", sound}}) {
      Put(index.append(szId, 4), 0x10, 4);
      Put(index, static_cast<uint32_t>(movi.size()), 4);
      Put(index, static_cast<uint32_t>(body.size()), 4);
      movi += Chunk(szId, body);
    }
  }
  return Chunk("RIFF", "AVI " + strHeaders + Chunk("LIST", movi) + Chunk("idx1", index));
}

// Records what is posted, in place of the window's message queue.

struct PostedMessage {
  HWND hWnd;
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};

// Installs itself as the posting function while it lives.
class PostedMessages {
public:
  PostedMessages() {
    Clear();
    DirectShowWindowLink::SetPostFunction(&Record);
  }
  ~PostedMessages() { DirectShowWindowLink::SetPostFunction(nullptr); }
  PostedMessages(const PostedMessages&) = delete;
  PostedMessages& operator=(const PostedMessages&) = delete;

  static std::vector<PostedMessage> Taken() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Messages();
  }

  static size_t Count() {
    std::lock_guard<std::mutex> lock(Mutex());
    return Messages().size();
  }

  // True when more than nBefore messages came by the deadline.
  static bool WaitForMore(size_t nBefore) {
    return WaitUntil([nBefore] { return Count() > nBefore; });
  }

private:
  static BOOL Record(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(Mutex());
    Messages().push_back({hWnd, uMsg, wParam, lParam});
    return TRUE;
  }

  static void Clear() {
    std::lock_guard<std::mutex> lock(Mutex());
    Messages().clear();
  }

  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }

  static std::vector<PostedMessage>& Messages() {
    static std::vector<PostedMessage> messages;
    return messages;
  }
};

}  // namespace TestSupport
