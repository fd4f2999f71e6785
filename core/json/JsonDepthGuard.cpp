/*
 * Counts open arrays and objects together.
 */
#include "JsonDepthGuard.h"

JsonDepthGuard::JsonDepthGuard(nlohmann::json_sax<Json>& handler, int maxDepth)
    : m_handler(handler), m_maxDepth(maxDepth)
{
}

bool JsonDepthGuard::Enter()
{
    // With a limit of 2, the third nested start is refused and the depth stays 2.
    if (m_depth >= m_maxDepth)
    {
        m_tooDeep = true;
        return false;
    }
    ++m_depth;
    return true;
}

bool JsonDepthGuard::Leave()
{
    --m_depth;
    return true;
}
