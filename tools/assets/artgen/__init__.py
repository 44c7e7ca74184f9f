"""Draws the game's pictures, sprite sheets and particle files from code."""
