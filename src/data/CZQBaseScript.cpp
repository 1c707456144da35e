/*
 * Gives each table its keyed record store and a common way to load: Create makes the dictionary
 * first and then calls the virtual ReadScriptInfo, so an override finds the dictionary ready.
 */
#include "data/CZQBaseScript.h"

#include "engine/platform/Log.h"

CZQBaseScript::~CZQBaseScript()
{
    releaseDictionary();
}

bool CZQBaseScript::Create(const char* path)
{
    createDictionary();
    if (!path)
        return true;
    engine::logf("/////////////////////////%s", path);
    return ReadScriptInfo(path);
}

bool CZQBaseScript::ReadScriptInfo(const char* /*path*/)
{
    return true;
}

CZQBaseScript::Dictionary& CZQBaseScript::createDictionary()
{
    if (!m_dictionary)
        m_dictionary = std::make_unique<Dictionary>();
    return *m_dictionary;
}

void CZQBaseScript::releaseDictionary()
{
    if (m_dictionary) {
        m_dictionary->clear();
        m_dictionary.reset();
    }
}
