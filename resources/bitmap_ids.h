/* Resource IDs of the editor's six bitmaps, shared by the resource script
   and the editor's C++ code, so plain preprocessor definitions only. */
#ifndef VANTREL_RESOURCES_BITMAP_IDS_H
#define VANTREL_RESOURCES_BITMAP_IDS_H

#define kBackgroundBitmap 128
#define kHorizontalTrackBitmap 129
#define kHorizontalHandleBitmap 130
#define kVerticalTrackBitmap 131
#define kVerticalHandleBitmap 132
#define kTabSwitchBitmap 133

#endif
