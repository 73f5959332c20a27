// Where vorex and vorexwin read their data: started from a folder without
// it (a shortcut, a console elsewhere), they fall back to their own folder,
// then to data/ beside them. The loaders keep their relative names: the
// chosen folder becomes the working folder before anything is loaded.
#pragma once

#include <string>

// The file every data set has: a folder holds the show's data when its
// data.txt is a regular file that can be read.
constexpr const char* dataFolderMark = "data.txt";

// Records the folder the program was started in, then enters the first of
// the current folder, the program's own folder and data/ beside it that
// holds the data, and prints "Data folder: PATH" when that is not the
// current one. When none does, or the starting folder cannot be named (it
// could not be come back to), nothing changes. Call once, before anything
// else is printed or loaded.
void findShowData();

// The folder the program was started in, absolute: where files the viewer
// asks for (screenshots) belong, whatever folder the data came from. "."
// before findShowData, or when the system cannot name it (then the working
// folder was not changed, so "." is still that folder).
const char* startFolder();

// The parts findShowData is made of.

// Whether folder ("" for the current one) holds the show's data.
bool folderHasData(const std::string& folder);

// The folder holding the file at path, which uses '/' or (Windows) '\'
// between names: without its last separator, unless that leaves a root
// ("/", "C:\"). Empty when path names no folder.
std::string folderOfFile(const std::string& path);

// name inside folder, joined by the separator the folder itself uses.
std::string pathInFolder(const std::string& folder, const std::string& name);

// The folder to read the data from for a program whose file is programPath
// (empty when unknown): "" for the current folder, when it holds the data or
// no folder does; otherwise the program's folder or its data/, the first
// that holds it.
std::string chooseDataFolder(const std::string& programPath);
