// The greeting's word pictures in the data set, in sentence order: the data
// tool writes them under these names and the show reads them by them.
#pragma once

#include <array>

constexpr int wordCount = 22;

constexpr std::array<const char*, wordCount> wordPictureFiles = {
    "txt_wel.tga",  "txt_come.tga", "txt_to.tga",   "txt_our.tga",   "txt_demo.tga", "txt_for.tga",
    "txt_fimo.tga", "txt_qo.tga",   "txt_from.tga", "txt_mib.tga",   "txt_kelbo.tga", "txt_two.tga",
    "txt_weeks.tga", "txt_of.tga",  "txt_hard.tga", "txt_work.tga",  "txt_we.tga",   "txt_are.tga",
    "txt_tired.tga", "txt_let.tga", "txt_us.tga",   "txt_sleep.tga"};
