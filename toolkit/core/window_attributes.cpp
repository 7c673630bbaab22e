#include <string>

#include "platform/platform.h"
#include "toolkit/core/attributes.h"
#include "toolkit/core/errors.h"
#include "toolkit/core/records.h"
#include "toolkit/core/registry.h"
#include "toolkit/style/layout.h"

namespace quillbox::toolkit {

// The window map is a std::map whose lookups keep no iteration position, so
// these operations need not save and restore one.

namespace {

std::int32_t UIWindow::* Field(std::int32_t attribute) {
  switch (attribute) {
    case UI_Attribute_ScrollBarSize: return &UIWindow::ScrollBarSize;
    case UI_Attribute_WindowX: return &UIWindow::X;
    case UI_Attribute_WindowY: return &UIWindow::Y;
    case UI_Attribute_WindowWidth: return &UIWindow::Width;
    case UI_Attribute_WindowHeight: return &UIWindow::Height;
    case UI_Attribute_MinWidth: return &UIWindow::MinWidth;
    case UI_Attribute_MinHeight: return &UIWindow::MinHeight;
    case UI_Attribute_MaxWidth: return &UIWindow::MaxWidth;
    case UI_Attribute_MaxHeight: return &UIWindow::MaxHeight;
    case UI_Attribute_TooltipWidth: return &UIWindow::TooltipWidth;
    default: return nullptr;
  }
}

UIWindow* Resolve(std::u16string_view operation, std::int32_t window, std::int32_t attribute) {
  UIWindow* record = _UI_Window(window);
  if (!record) {
    std::u16string message = u"ERROR: ";
    message += operation;
    message += u"(";
    message += _UI_AttributeName(attribute);
    message += u"): Window not initialized";
    _UI_Error(message);
  }
  return record;
}

// The platform may not give the size asked for (size limits, at least one
// pixel), so the record, canvas and root take the size the window really has.
void FollowPlatformSize(std::int32_t number, UIWindow& window) {
  if (platform::IsWindow(number)) {
    window.Width = platform::WindowWidth(number);
    window.Height = platform::WindowHeight(number);
    platform::ResizeCanvas(window.Canvas, window.Width, window.Height);
  }
  _UI_SizeRootGadget(window);
}

void ApplyEffect(std::int32_t number, UIWindow& window, std::int32_t attribute) {
  const bool open = platform::IsWindow(number);
  // Only the coordinate or extent set changes: the other one is taken from
  // the platform, which may be ahead of the record until the next callback.
  switch (attribute) {
    case UI_Attribute_WindowX:
      if (!open) break;
      window.Y = platform::WindowY(number);
      platform::MoveWindow(number, window.X, window.Y);
      break;
    case UI_Attribute_WindowY:
      if (!open) break;
      window.X = platform::WindowX(number);
      platform::MoveWindow(number, window.X, window.Y);
      break;
    case UI_Attribute_WindowWidth:
      if (open) platform::ResizeWindow(number, window.Width, platform::WindowHeight(number));
      FollowPlatformSize(number, window);
      break;
    case UI_Attribute_WindowHeight:
      if (open) platform::ResizeWindow(number, platform::WindowWidth(number), window.Height);
      FollowPlatformSize(number, window);
      break;
    case UI_Attribute_MinWidth:
    case UI_Attribute_MinHeight:
    case UI_Attribute_MaxWidth:
    case UI_Attribute_MaxHeight:
      if (!open) break;
      platform::SetWindowSizeLimits(number, window.MinWidth, window.MinHeight, window.MaxWidth, window.MaxHeight);
      // New limits may have resized the window already.
      if (platform::WindowWidth(number) != window.Width || platform::WindowHeight(number) != window.Height) {
        FollowPlatformSize(number, window);
      }
      break;
    default: break;
  }
}

}  // namespace

void UI_SetWindowAttribute(std::int32_t window, std::int32_t attribute, std::int32_t value) {
  UIWindow* record = Resolve(u"UI_SetWindowAttribute", window, attribute);
  if (!record) return;
  std::int32_t UIWindow::* field = Field(attribute);
  if (!field) {
    _UI_ReportError(u"UI_SetWindowAttribute", u"Attribute not defined");
    return;
  }
  record->*field = value;
  ApplyEffect(window, *record, attribute);
}

std::int32_t UI_GetWindowAttribute(std::int32_t window, std::int32_t attribute) {
  const UIWindow* record = Resolve(u"UI_GetWindowAttribute", window, attribute);
  if (!record) return 0;
  std::int32_t UIWindow::* field = Field(attribute);
  if (!field) {
    _UI_ReportError(u"UI_GetWindowAttribute", u"Attribute not defined");
    return 0;
  }
  return record->*field;
}

void UI_SetWindowTitle(std::int32_t window, std::u16string_view title) {
  UIWindow* record = _UI_Window(window);
  if (!record) {
    _UI_ReportError(u"UI_SetWindowTitle", u"Window not initialized");
    return;
  }
  record->Title = title;
  if (platform::IsWindow(window)) platform::SetWindowTitle(window, title);
}

}  // namespace quillbox::toolkit
