// ESLint over every JavaScript file git holds (scripts/static_checks.sh runs it from the
// repository's root): the recommended rules, with each file's globals. The Emscripten
// libraries are scripts whose functions Emscripten copies into the programs' glue,
// where its own names are in scope.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['web/*_worker.js', 'web/worker_folder.js'],
    languageOptions: { globals: globals.worker },
  },
  {
    files: ['web/early_keys.js', 'web/script_errors.js', 'web/service_worker_registration.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    files: ['web/service_worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['web/standard_streams.js', 'web/disk_files.js'],
    languageOptions: { sourceType: 'script' },
    // Emscripten's names, and the library's own, which name each other by their keys.
    rules: { 'no-undef': 'off' },
  },
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'web/eslint.config.js'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
