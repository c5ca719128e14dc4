/*
 * Holds the error messages of the header's list and array templates, which log through these
 * functions and then return to their caller without touching the data.
 */
#include "core/pools/container_utility.h"

namespace GUtility::Detail {

void LogSortWithoutList()
{
    Debug::LogError("尝试使用排序算法，但是排序的目标LIST为空！");
}

void LogSortWithoutComparison()
{
    Debug::LogError("尝试使用排序算法，但是比较函数为空！");
}

void LogSwapWithoutList()
{
    Debug::LogError("目标LIST为空！");
}

void LogSwapFirstIndexOut()
{
    Debug::LogError("下标参数 1 越界了！");
}

void LogSwapSecondIndexOut()
{
    Debug::LogError("下标参数 2 越界了！");
}

void LogArrayMissing()
{
    Debug::LogError("array == null");
}

void LogArrayOut()
{
    Debug::LogError("array out!!!");
}

} // namespace GUtility::Detail
