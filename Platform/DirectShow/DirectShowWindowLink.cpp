/*
 * Keeps the window layer's post and client-rectangle functions in atomics, so they can be read
 * from any thread, and a list pairing each shown frame source with its owner window. ShowVideo
 * moves a source to the list's end and CopyVideoFrame searches from the end, so the latest video
 * shown over a window is the one drawn.
 */
#include "Platform/DirectShow/DirectShowWindowLink.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

std::atomic<DirectShowWindowLink::PostFunction> g_pPost{nullptr};
std::atomic<DirectShowWindowLink::ClientRectFunction> g_pClientRect{nullptr};

std::vector<std::pair<HWND, const DirectShowFrameSource*>>& ShownVideos() {
  static std::vector<std::pair<HWND, const DirectShowFrameSource*>> videos;
  return videos;
}

}  // namespace

void DirectShowWindowLink::SetPostFunction(PostFunction pPost) { g_pPost = pPost; }

void DirectShowWindowLink::SetClientRectFunction(ClientRectFunction pClientRect) { g_pClientRect = pClientRect; }

BOOL DirectShowWindowLink::Post(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const PostFunction pPost = g_pPost;
  if (!pPost || !hWnd) return FALSE;
  return pPost(hWnd, uMsg, wParam, lParam);
}

BOOL DirectShowWindowLink::ClientRect(HWND hWnd, RECT* pRect) {
  if (!pRect) return FALSE;
  *pRect = RECT{0, 0, 0, 0};
  const ClientRectFunction pClientRect = g_pClientRect;
  return pClientRect ? pClientRect(hWnd, pRect) : FALSE;
}

void DirectShowWindowLink::ShowVideo(HWND hOwner, const DirectShowFrameSource* pSource) {
  // Removing the source first keeps each source in the list at most once, at its newest place.
  HideVideo(pSource);
  ShownVideos().emplace_back(hOwner, pSource);
}

void DirectShowWindowLink::HideVideo(const DirectShowFrameSource* pSource) {
  auto& videos = ShownVideos();
  std::erase_if(videos, [pSource](const auto& entry) { return entry.second == pSource; });
}

bool DirectShowWindowLink::CopyVideoFrame(HWND hOwner, DirectShowVideoFrame& frame) {
  const auto& videos = ShownVideos();
  const auto it = std::find_if(videos.rbegin(), videos.rend(), [hOwner](const auto& entry) { return entry.first == hOwner; });
  return it != videos.rend() && it->second->CopyFrame(frame);
}
