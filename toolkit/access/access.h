// The toolkit's side of accessibility: every toolkit window's canvas
// described as a tree of accessible nodes (platform/accessibility.h), and the
// events that keep an assistive technology's picture of it current.
#pragma once

namespace quillbox::toolkit {

// Registers the toolkit as the platform's access provider (toolkit start).
void _UI_StartAccess();

// Compares what assistive technologies were told with what the gadgets show
// now and sends the differences (focus, states, names, texts, caret, values,
// children, titles). Does nothing until one asked for the tree; the event
// pump calls it on every poll and before every redraw.
void _UI_AccessSync();

}  // namespace quillbox::toolkit
