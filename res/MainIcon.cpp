// Icon 128: the console's icon, 32 x 32 and 16 x 16: four pictures two by two in a dark frame.
#include "res/Templates.h"
#include "res/resource.h"

namespace res {

// Registered under IDR_MAINFRAME, the icon holds a 32-pixel and a 16-pixel image of the same
// design. Each character is one pixel, so an image's size must equal both its number of rows and
// the length of every row, and the palette maps each character to its ARGB colour. Both images use
// the same seven characters with identical palettes, so a colour changed in one must be changed in
// the other for the two sizes to match. Each keeps a one-pixel '#' frame, a 'w' inner border and
// two-pixel 'w' separators, which leaves quadrants of 13 by 13 pixels in the larger image and 5 by
// 5 in the smaller.
const platform::IconResource kMainIcon{
    IDR_MAINFRAME,
    {
        {32,
         {
             "################################",
             "#wwwwwwwwwwwwwwwwwwwwwwwwwwwwww#",
             "#waaaaaallaaaaawwbbbbbbbllbbbbw#",
             "#waaaaallaaaaaawwbbbbbbllbbbbbw#",
             "#waaaallaaaaaaawwbbbbbllbbbbbbw#",
             "#waaallaaaaaaaawwbbbbllbbbbbbbw#",
             "#waallaaaaaaaaawwbbbllbbbbbbbbw#",
             "#wallaaaaaaaaaawwbbllbbbbbbbbbw#",
             "#wllaaaaaaaaaaawwbllbbbbbbbbbbw#",
             "#wlaaaaaaaaaaaawwllbbbbbbbbbbbw#",
             "#waaaaaaaaaaaaawwlbbbbbbbbbbbbw#",
             "#waaaaaaaaaaaaawwbbbbbbbbbbbbbw#",
             "#waaaaaaaaaaaaawwbbbbbbbbbbbbbw#",
             "#waaaaaaaaaaaaawwbbbbbbbbbbbbbw#",
             "#waaaaaaaaaaaaawwbbbbbbbbbbbbbw#",
             "#wwwwwwwwwwwwwwwwwwwwwwwwwwwwww#",
             "#wwwwwwwwwwwwwwwwwwwwwwwwwwwwww#",
             "#wcccccccllccccwwddddddddlldddw#",
             "#wccccccllcccccwwdddddddllddddw#",
             "#wcccccllccccccwwddddddlldddddw#",
             "#wccccllcccccccwwdddddllddddddw#",
             "#wcccllccccccccwwddddlldddddddw#",
             "#wccllcccccccccwwdddllddddddddw#",
             "#wcllccccccccccwwddlldddddddddw#",
             "#wllcccccccccccwwdllddddddddddw#",
             "#wlccccccccccccwwlldddddddddddw#",
             "#wcccccccccccccwwlddddddddddddw#",
             "#wcccccccccccccwwdddddddddddddw#",
             "#wcccccccccccccwwdddddddddddddw#",
             "#wcccccccccccccwwdddddddddddddw#",
             "#wwwwwwwwwwwwwwwwwwwwwwwwwwwwww#",
             "################################",
         },
         {{'#', 0xFF1A2740u}, {'w', 0xFFF4F6F8u}, {'a', 0xFF2F6FB5u}, {'b', 0xFF3C9A5Fu}, {'c', 0xFFC8962Eu}, {'d', 0xFFB5473Au}, {'l', 0xFFE8EEF5u}}},
        {16,
         {
             "################",
             "#wwwwwwwwwwwwww#",
             "#waalaawwbbblbw#",
             "#walaaawwbblbbw#",
             "#wlaaaawwblbbbw#",
             "#waaaaawwlbbbbw#",
             "#waaaaawwbbbbbw#",
             "#wwwwwwwwwwwwww#",
             "#wwwwwwwwwwwwww#",
             "#wccclcwwddddlw#",
             "#wcclccwwdddldw#",
             "#wclcccwwddlddw#",
             "#wlccccwwdldddw#",
             "#wcccccwwlddddw#",
             "#wwwwwwwwwwwwww#",
             "################",
         },
         {{'#', 0xFF1A2740u}, {'w', 0xFFF4F6F8u}, {'a', 0xFF2F6FB5u}, {'b', 0xFF3C9A5Fu}, {'c', 0xFFC8962Eu}, {'d', 0xFFB5473Au}, {'l', 0xFFE8EEF5u}}},
    }};

}  // namespace res
